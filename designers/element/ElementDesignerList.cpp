/*
 * Lists the stored elements that suit the designer's device class, tests names, and deletes or
 * renames stored elements. A rename runs in two stages: the user database changes inside one
 * transaction, and only after its commit are segment 0 of the project's first base plate and its
 * labels changed, so the project never runs ahead of the database. Both stages recognise strip
 * sections by the same test, IsSectionPart.
 */
#include "designers/element/ElementDesignerList.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLabelNames.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/DesignerState.h"
#include "data/DeviceClasses.h"
#include "data/UserElementRows.h"
#include "model/ProjectState.h"
#include "platform/db/DbSavepoint.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <cctype>
#include <set>

namespace ElementDesigner {

namespace {

// Each kind that is not an engraver designer counts as plotter.
Common::DeviceClass ClassOf(int32_t designerKind) {
    return IsEngraverDesigner(designerKind) ? Common::DeviceClass::Engraver : Common::DeviceClass::Plotter;
}

// "<old><n>" with one section digit: the part of a strip section.
bool IsSectionPart(std::string_view part, std::string_view oldName) {
    // The length test comes first, so back() is never called on an empty part. With the old name
    // "AB", "AB3" passes, while "AB", "AB6" and "AB12" do not.
    return part.size() == oldName.size() + 1 && part.substr(0, oldName.size()) == oldName &&
           part.back() >= '1' && part.back() <= '5';
}

} // namespace

std::vector<ElementRow> UserElementRows(int32_t designerKind) {
    // Lives outside the guarded body, so rows added before a failure are still returned.
    std::vector<ElementRow> rows;
    Messages::Guard("Designer.GetUserElements", [&] {
        const Db::Rowset found = UserElementRows::Fixtures();
        std::string previous;
        for (size_t row = 0; row < found.RecordCount(); ++row) {
            const std::string deviceType = Db::ToText(found.At(row, 0));
            const std::string name = Db::ToText(found.At(row, 1));
            // Only neighbouring rows are compared, so names come out once only if the query
            // delivers equal names together. A row of the wrong class is skipped without being
            // remembered, so a matching row of the same element after it still counts. A row with
            // an empty name at the start is dropped, because previous begins empty.
            if (!Common::IsDeviceClass(deviceType, ClassOf(designerKind)) || name == previous)
                continue;
            previous = name;
            ElementRow element{name, Db::ToText(found.At(row, 2)), Db::ToText(found.At(row, 3)), {}};
            if (element.BasePlateType == "FullSize")
                element.DeviceType = deviceType;
            rows.push_back(std::move(element));
        }
    });
    return rows;
}

bool ElementNameTaken(const std::string& name, const std::string& own) {
    bool failed = false;
    const bool taken = CatalogueValues::OtherUserElementNamed(name, own, failed);
    return failed || taken;
}

bool EngravingAllowed(const std::string& name) {
    const Db::Rowset rows = UserElementRows::FixturesOf(name);
    // The first engraver row decides and later ones are not looked at; with no such row the answer
    // is false.
    for (size_t row = 0; row < rows.RecordCount(); ++row)
        if (Common::IsDeviceClass(Db::ToText(rows.At(row, 0)), Common::DeviceClass::Engraver))
            return Db::ToInt32(rows.At(row, 1)) != 0;
    return false;
}

bool DeleteStoredElement(const std::string& name) {
    // The order matters: a No ends the expression before the database is touched.
    return Messages::ShowWarning("msg030", 0) && Database::DeleteUserElement(name);
}

std::string RenamedLabel(std::string_view labelName, std::string_view oldName, std::string_view newName,
                         bool isStrip) {
    const std::string part = Database::LabelPart(labelName);
    std::string newPart = part;
    // Renaming "AB" to "CD" turns the part "AB3" into "CD3" for a strip; for any other element
    // "AB3" is kept and only the half after the backslash changes.
    if (part == oldName)
        newPart = newName;
    else if (isStrip && IsSectionPart(part, oldName))
        newPart = std::string(newName) + part.back();
    return newPart + "\\" + std::string(newName);
}

bool RenameStoredElement(const std::string& newName, const std::string& oldName, bool isStrip) {
    // at() throws if the project has no base plate or segment, and does so before anything is
    // written.
    SegmentRecord& segment = CurrentProjectRecord().BasePlates.at(0).Segments.at(0);
    // A set, because several labels can carry the same section part and each part is to be renamed
    // once.
    std::set<std::string> sections;
    if (isStrip)
        for (const LabelRecord& label : segment.Labels) {
            const std::string part = Database::LabelPart(label.LabelName);
            if (IsSectionPart(part, oldName))
                sections.insert(part);
        }
    bool renamed = false;
    Messages::Guard("Designer.RenameStoredElement", [&] {
        Db::Transaction transaction(conUser);
        // Each early return skips both the commit and the flag below, so the project stays
        // untouched.
        if (!Database::UpdateUserElementName(newName, oldName))
            return;
        // The element already bears newName at this point, so the section labels are addressed
        // under it: part "AB3" becomes "CD3".
        for (const std::string& part : sections)
            if (!Database::UpdateUserLabelName(newName, newName + part.back(), part))
                return;
        transaction.Commit();
        // Set after Commit, so a commit that throws still counts as not renamed.
        renamed = true;
    });
    if (!renamed)
        return false;
    segment.ElementName = newName;
    for (LabelRecord& label : segment.Labels)
        label.LabelName = RenamedLabel(label.LabelName, oldName, newName, isStrip);
    return true;
}

} // namespace ElementDesigner
