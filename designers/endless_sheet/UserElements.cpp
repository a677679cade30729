/*
 * Lists the user's elements, judges new names and renames a stored element. A rename changes the
 * user file first, in one transaction, and then the first segment of the design project, so both
 * carry the same name afterwards. Name comparisons for labels go through EqualsFolded, and
 * RenamedLabel works out each label's new name in memory.
 */
#include "designers/endless_sheet/UserElements.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLabelNames.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/DesignerState.h"
#include "data/UserElementRows.h"
#include "designers/element/ElementDesignerList.h"
#include "designers/element/ElementDesignerTables.h"
#include "designers/endless_sheet/Strips.h"
#include "model/ProjectState.h"
#include "platform/db/DbSavepoint.h"
#include "platform/registry/FoldedName.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <algorithm>

namespace EndlessSheet {

namespace {

// Gives null without a project, base plate or segment. The pointer leads into the project's own
// vectors, so it must not be kept across a change to them.
SegmentRecord* DesignSegment() {
    if (!HasCurrentProject())
        return nullptr;
    ProjectRecord& project = CurrentProjectRecord();
    if (project.BasePlates.empty() || project.BasePlates[0].Segments.empty())
        return nullptr;
    return &project.BasePlates[0].Segments[0];
}

// Renaming A to B turns "A\A" into "B\B", the strip section "A2\A" into "B2\B" and "X\A" into
// "X\B". A label without a backslash or of another element, such as "X\C", comes back unchanged.
std::string RenamedLabel(const std::string& label, const std::string& oldName, const std::string& newName,
                         bool isStrip) {
    if (label.find('\\') == std::string::npos ||
        !Registry::EqualsFolded(Database::ElementPart(label), oldName))
        return label;
    const std::string part = Database::LabelPart(label);
    if (Registry::EqualsFolded(part, oldName))
        return newName + "\\" + newName;
    if (isStrip) {
        for (int32_t section = 1; section <= MaxSections; ++section) {
            if (Registry::EqualsFolded(part, oldName + std::to_string(section)))
                return newName + std::to_string(section) + "\\" + newName;
        }
    }
    return part + "\\" + newName;
}

} // namespace

// The base plate column decides both the query and the entry: with it two device types are read,
// without it one, and the second text stays empty. After a failed read the caller gets the entries
// gathered so far.
std::vector<ElementEntry> ReadUserElements(const FrameKind& frame) {
    std::vector<ElementEntry> entries;
    Messages::Guard("Designer.GetUserElements", [&] {
        Db::Rowset rows;
        if (frame.basePlateColumn)
            rows = UserElementRows::OfDeviceTypes(frame.deviceTypes.at(0), frame.deviceTypes.at(1));
        else
            rows = UserElementRows::OfDeviceType(frame.deviceTypes.at(0));
        for (std::size_t row = 0; row < rows.RecordCount(); ++row)
            entries.push_back({Db::ToText(rows.At(row, 0)),
                               frame.basePlateColumn ? Db::ToText(rows.At(row, 1)) : std::string()});
    });
    return entries;
}

NameVerdict CheckElementName(const std::string& name, const std::string& own) {
    const std::string refusal = ElementDesigner::NameRefusal(name, false);
    if (refusal == "-")
        return NameVerdict::Empty;
    if (refusal == "msg026")
        return NameVerdict::ForbiddenCharacter;
    // Any other refusal shares this verdict with a name already in use. The lookup for a taken
    // name runs only when the name itself was not refused.
    if (!refusal.empty() || ElementDesigner::ElementNameTaken(name, own))
        return NameVerdict::TooLongOrTaken;
    return NameVerdict::Accepted;
}

// An empty name gets no message, and neither does an accepted one.
void TellNameRefusal(NameVerdict verdict) {
    if (verdict == NameVerdict::ForbiddenCharacter)
        Messages::ShowMessage("msg026");
    else if (verdict == NameVerdict::TooLongOrTaken)
        Messages::ShowMessageWith("msg027", std::to_string(ElementDesigner::MaxNameLength));
}

bool RenameStoredElement(const std::string& oldName, const std::string& newName, bool isStrip) {
    std::vector<std::string> sections;
    if (isStrip) {
        if (SegmentRecord* segment = DesignSegment()) {
            for (const LabelRecord& label : segment->Labels) {
                const std::string part = Database::LabelPart(label.LabelName);
                for (int32_t section = 1; section <= MaxSections; ++section) {
                    // Several labels can carry the same section number, so each number is
                    // collected once and its label name is updated once.
                    if (Registry::EqualsFolded(part, oldName + std::to_string(section)) &&
                        std::find(sections.begin(), sections.end(), std::to_string(section)) ==
                            sections.end())
                        sections.push_back(std::to_string(section));
                }
            }
        }
    }
    bool renamed = false;
    Messages::Guard("Designer.RenameUserElement", [&] {
        Db::Transaction transaction(conUser);
        if (!Database::UpdateUserElementName(newName, oldName))
            return;
        // For section 2, renaming A to B changes the label part "A2" to "B2". A failing step
        // returns before the commit and leaves renamed false.
        for (const std::string& section : sections) {
            if (!Database::UpdateUserLabelName(newName, newName + section, oldName + section))
                return;
        }
        transaction.Commit();
        renamed = true;
    });
    if (!renamed)
        return false;
    // The design project is changed only after the commit, so a failed rename leaves it with the
    // old names, matching the file.
    if (SegmentRecord* segment = DesignSegment()) {
        segment->ElementName = newName;
        for (LabelRecord& label : segment->Labels)
            label.LabelName = RenamedLabel(label.LabelName, oldName, newName, isStrip);
    }
    return true;
}

} // namespace EndlessSheet
