/*
 * Stores a strip element in one transaction and reads its sections and counts back for the page. A
 * store collects the separators, removes the old strips or adds the rows of a new element, inserts
 * the strips and puts the separators back. Each step runs only if the one before succeeded.
 */
#include "designers/element/StripStore.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLabelNames.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/DesignerState.h"
#include "data/UserLabelRows.h"
#include "designers/element/StripSeparators.h"
#include "platform/db/DbSavepoint.h"

namespace StripStore {

bool WriteStrips(const ElementDesigner::UserElementEntry& element, const LabelGroupParameter& strip,
                 const std::optional<NewElement>& newElement) {
    std::vector<TagDesigning::StripSection> kept;
    // Every return before Commit leaves the transaction uncommitted, which undoes the steps
    // already done.
    Db::Transaction transaction(conUser);
    // This must precede DeleteUserStrip, since the separators are looked up through the labels
    // that it removes.
    if (!TagDesigning::ReadStripSeparators(element.Name, kept))
        return false;
    if (!newElement) {
        if (!Database::DeleteUserStrip(element.Name))
            return false;
    } else {
        if (!Database::InsertUserElement(element.DeviceType, element.Name, element.BasePlateType,
                                         newElement->fixture, newElement->allowEngraving))
            return false;
        if (IsEngraverDesigner() &&
            !Database::InsertUserEngravingParameter(element.Name, newElement->engravingMaterialIndex,
                                                    newElement->thickness))
            return false;
    }
    // The order within the condition matters: the separators are matched by name and size against
    // the labels just inserted, and a failed insert skips them.
    if (!Database::InsertUserStrip(element.Name, strip) || !TagDesigning::WriteStripSeparators(kept))
        return false;
    transaction.Commit();
    return true;
}

std::vector<StoredSection> ReadSections(const std::string& elementName) {
    const Db::Rowset rows = UserLabelRows::ElementSections(elementName);
    std::vector<StoredSection> sections;
    // The columns are read in the order label name, width, height, orientation.
    for (size_t row = 0; row < rows.RecordCount(); ++row)
        sections.push_back({Database::LabelPart(Db::ToText(rows.At(row, 0))), Db::ToInt32(rows.At(row, 1)),
                            Db::ToInt32(rows.At(row, 2)), Db::ToInt32(rows.At(row, 3))});
    return sections;
}

int32_t PlacementCount(const std::string& elementName) {
    return CatalogueValues::UserElementPlacements(elementName);
}

int32_t StoredSectionCount(const std::string& elementName) {
    return CatalogueValues::UserStripSections(elementName, true);
}

} // namespace StripStore
