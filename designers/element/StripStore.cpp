#include "designers/element/StripStore.h"

#include "data/Connections.h"
#include "data/Database.h"
#include "data/DatabaseLabelNames.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/LabelGroupChecks.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/element/StripPage.h"
#include "designers/element/StripSeparators.h"
#include "platform/db/DbSavepoint.h"
#include "shell/Messages.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <stdexcept>

using ElementDesigner::StripPageForm;

namespace StripStore {

namespace {

class WaitCursor {
public:
    explicit WaitCursor(StripPageForm& form) : form_(form) { form_.SetWaitCursor(true); }
    ~WaitCursor() { form_.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    StripPageForm& form_;
};

bool WriteStrips(StripPageForm& form, const ElementDesigner::UserElementEntry& element,
                 const LabelGroupParameter& strip) {
    std::vector<TagDesigning::StripSection> kept;
    Db::Transaction transaction(conUser);
    if (!TagDesigning::ReadStripSeparators(element.Name, kept))
        return false;
    if (!form.State().isNewElement) {
        if (!Database::DeleteUserStrip(element.Name))
            return false;
    } else {
        const int32_t fixture = StripPage::ListNumber(element.Fixture);
        if (!Database::InsertUserElement(element.DeviceType, element.Name, element.BasePlateType, fixture,
                                         form.AllowEngraving()))
            return false;
        if (IsEngraverDesigner() && !Database::InsertUserEngravingParameter(
                                        element.Name, form.EngravingMaterialIndex(), form.ThicknessText()))
            return false;
    }
    if (!Database::InsertUserStrip(element.Name, strip) || !TagDesigning::WriteStripSeparators(kept))
        return false;
    transaction.Commit();
    return true;
}

} // namespace

bool StoreStrips(StripPageForm& form) {
    const WaitCursor wait(form);
    try {
        const ElementDesigner::UserElementEntry element = form.SelectedUserElement();
        LabelGroupParameter strip;
        strip.LabelName = element.Name;
        strip.LabelType = "Strip";
        strip.Left = DesignerNumbers::Micrometres(form.BoxText(11));
        strip.Top = DesignerNumbers::Micrometres(form.BoxText(12));
        if (!TagDesigning::CheckMinimumOffset(strip, element.Fixture))
            return false;
        StripPage::FillStripRecord(form, strip);
        if (!TagDesigning::CheckParameters(strip, true))
            return false;
        return WriteStrips(form, element, strip);
    } catch (const std::exception&) {
        // Rolled back by the transaction's end; the page keeps the operator's entries.
        return false;
    }
}

bool ApplyStrips(StripPageForm& form) {
    if (!StoreStrips(form))
        return false;
    bool isStrip = false;
    TagDesigning::AddDesignElement(form.SelectedUserElement().Name, isStrip);
    Highlighting::SetSegmentHighlight();
    form.GetUserLabels();
    ElementDesigner::FormState& state = form.State();
    state.isNewElement = false;
    state.newGroupPending = false;
    state.parametersChanged = false;
    state.isCopy = false;
    form.SelectUserLabel(1);
    state.selectedGroupIndex = 1;
    StripPage::LoadStripParameter(form);
    for (int32_t i = 0; i < state.sectionCount; ++i)
        Highlighting::ShowLabelHighlight(i);
    Win32Api::ShowDesignBasePlate();
    StripPage::UpdateStripControls(form);
    return true;
}

void cmdApplyStrips(StripPageForm& form) {
    const ElementDesigner::FormState& state = form.State();
    if (!state.newGroupPending && !state.parametersChanged)
        return;
    const bool changed = StripPage::StripGeometryChanged(form);
    if (TagDesigning::HasAnyLabelLayout(state.newGroupPending) && changed) {
        if (!Messages::ShowWarning("msg119", Messages::MbDefaultButton2))
            return;
        TagDesigning::ResetLabelLayouts();
    }
    ApplyStrips(form);
}

std::vector<StoredSection> ReadSections(const std::string& elementName) {
    const Db::Rowset rows = conUser.Query(
        "SELECT DISTINCT Labels.LabelName, Labels.Width, Labels.Height, Labels.Orientation FROM Labels"
        " INNER JOIN ElementLabels ON Labels.LabelName = ElementLabels.LabelName"
        " WHERE ElementLabels.ElementName = ? ORDER BY Labels.LabelName",
        {elementName});
    std::vector<StoredSection> sections;
    for (size_t row = 0; row < rows.RecordCount(); ++row)
        sections.push_back({Database::LabelPart(Db::ToText(rows.At(row, 0))), Db::ToInt32(rows.At(row, 1)),
                            Db::ToInt32(rows.At(row, 2)), Db::ToInt32(rows.At(row, 3))});
    return sections;
}

int32_t PlacementCount(const std::string& elementName) {
    return Database::GetLongValue(conUser, "ElementLabels", "COUNT(ElementName) AS StripCount",
                                  {"ElementName = ?", {elementName}});
}

int32_t StoredSectionCount(const std::string& elementName) {
    return Database::GetLongValue(
        conUser, "Labels", "COUNT(LabelName)",
        {"instr(LabelName, '\\') > 0 AND substr(LabelName, instr(LabelName, '\\') + 1) = ? COLLATE NOCASE",
         {elementName}});
}

} // namespace StripStore
