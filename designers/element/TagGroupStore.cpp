/*
 * Moves label groups between the page's boxes, the user file and the design element in memory.
 * Reading turns stored micrometres into millimetre texts; storing goes the other way through
 * GroupOfPage, then PassesChecks, then Write inside one transaction. Renaming and deleting change
 * the file first and the design element only after the file accepted. Several functions run their
 * database work under Messages::Guard and report a failure through an empty or false result, while
 * ReadStoredGroup lets its error through to the caller.
 */
#include "designers/element/TagGroupStore.h"

#include "data/CatalogueValues.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLabelNames.h"
#include "data/DatabaseSettings.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/DesignerState.h"
#include "data/UserElementRows.h"
#include "data/UserLabelRows.h"
#include "designers/element/DesignElement.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/ElementDesignerBoxes.h"
#include "designers/element/ElementDesignerTables.h"
#include "model/ProjectState.h"
#include "platform/db/DbSavepoint.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"

#include <charconv>
#include <exception>

namespace ElementDesigner {

namespace {

using DesignerNumbers::NumberOrZero;

// Right and Bottom from the position, counts, pitches and size; false when they overflow.
bool SetExtent(LabelGroupParameter& group) {
    try {
        // The last tag's far edge: Left 1000, 3 tags at a pitch of 12000 and Width 10000 give 1000
        // + 24000 + 10000 = 35000.
        group.Right = CheckedMath::Add(
            CheckedMath::Add(group.Left, CheckedMath::Mul(group.HCount - 1, group.HDistance)), group.Width);
        group.Bottom = CheckedMath::Add(
            CheckedMath::Add(group.Top, CheckedMath::Mul(group.VCount - 1, group.VDistance)), group.Height);
    } catch (const AppError&) {
        return false;
    }
    return true;
}

// Whether the group may be written: the small plates' offset (which may move it to the origin), the
// plausible values, no overlap.
bool PassesChecks(LabelGroupParameter& group, const TagGroupValues& page) {
    // The offset check may change Left and Top, so the extent is computed again before the later
    // checks use Right and Bottom.
    if (!TagDesigning::CheckMinimumOffset(group, std::to_string(page.fixtureId)) || !SetExtent(group))
        return false;
    return TagDesigning::CheckParameters(group, page.groupKind == 0) &&
           TagDesigning::CheckLabelOverlap(group, page.list);
}

// Must run inside StoreTagGroup's transaction: a false result after the element row was inserted
// relies on the missing commit to take that row back. The pending flags are tried in order, so a
// new group wins over a copy and a copy over changed parameters. With none set, nothing is written
// for the group and the answer is true.
bool Write(const TagGroupValues& page, const LabelGroupParameter& group) {
    if (page.isNewElement) {
        if (!Database::InsertUserElement(page.deviceType, page.elementName, page.basePlateType,
                                         page.fixtureId, page.allowEngraving))
            return false;
        if (IsEngraverDesigner() &&
            !Database::InsertUserEngravingParameter(page.elementName, page.materialIndex, page.depthText))
            return false;
    }
    if (page.newGroupPending)
        return Database::InsertUserLabel(page.elementName, group, true);
    if (page.isCopy)
        return Database::InsertUserLabel(page.elementName, group, false);
    // The same group can be placed more than once, so the old position tells which placement is
    // changed.
    if (page.parametersChanged)
        return Database::UpdateUserLabel(page.elementName, page.oldLeft, page.oldTop, group);
    return true;
}

// A position as the list shows it; a text that is no whole number counts 0.
int32_t ListPosition(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5" parses as 12 but stops at the point and so counts 0,
    // as does a number too large for 32 bits.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

// An empty result can mean no placements or a failed read; only the failed flag tells them apart,
// and it is also cleared on success.
std::vector<UserLabelEntry> ReadUserLabels(const std::string& elementName, bool* failed) {
    std::vector<UserLabelEntry> entries;
    const bool read = Messages::Guard("Designer.GetUserLabels", [&] {
        const Db::Rowset rows = UserLabelRows::ElementPlacements(elementName);
        for (size_t row = 0; row < rows.RecordCount(); ++row)
            entries.push_back({Database::LabelPart(Db::ToText(rows.At(row, 0))), Db::ToText(rows.At(row, 1)),
                               Db::ToText(rows.At(row, 2))});
    });
    if (failed != nullptr)
        *failed = !read;
    return entries;
}

std::optional<StoredTagGroup> ReadStoredGroup(const std::string& labelName) {
    const Db::Rowset rows = UserLabelRows::TagGroup(labelName);
    if (rows.Empty())
        return std::nullopt;
    const auto value = [&](size_t field) { return Db::ToInt32(rows.At(0, field)); };
    // The fields fill StoredTagGroup by position, so the query's column order and the order of the
    // struct's members have to change together.
    return StoredTagGroup{value(0), value(1), value(2), value(3), value(4),
                          value(5), value(6), value(7), value(8)};
}

std::optional<ShownTagGroup> ReadTagGroup(const std::string& elementName, const UserLabelEntry& entry) {
    std::optional<ShownTagGroup> shown;
    Messages::Guard("Designer.LoadLabelParameter", [&] {
        const std::optional<StoredTagGroup> stored = ReadStoredGroup(entry.Text + "\\" + elementName);
        if (!stored)
            return;
        // Filled locally and handed out only at the end, so an error halfway gives nullopt and not
        // a half-filled page.
        ShownTagGroup group;
        group.outline = OutlineOfFrameType(stored->FrameType);
        auto& box = group.boxes;
        box[0] = DesignerNumbers::MillimetreText(stored->Width, 2);
        box[1] = DesignerNumbers::MillimetreText(stored->Height, 2);
        box[2] = std::to_string(stored->HCount);
        box[3] = std::to_string(stored->VCount);
        // List positions include the design area's offset, box positions do not: 15000 with a
        // LeftOffset of 5000 shows 10 mm.
        box[4] = DesignerNumbers::MillimetreText(ListPosition(entry.Left) - CurrentDesignRect.LeftOffset, 2);
        box[5] = DesignerNumbers::MillimetreText(ListPosition(entry.Top) - CurrentDesignRect.TopOffset, 2);
        // The file stores the pitch and the page shows the gap: a pitch of 12500 with a width of
        // 10000 shows 2.5 mm. A single tag has no neighbour, so its gap shows 0 whatever pitch is
        // stored.
        box[6] =
            DesignerNumbers::MillimetreText(stored->HCount >= 2 ? stored->HDistance - stored->Width : 0, 3);
        box[7] =
            DesignerNumbers::MillimetreText(stored->VCount >= 2 ? stored->VDistance - stored->Height : 0, 3);
        group.orientationEntry = OrientationEntry(stored->Orientation);
        group.frameRadius = stored->Radius;
        group.gapXEnabled = stored->HCount > 1;
        group.gapYEnabled = stored->VCount > 1;
        shown = group;
    });
    return shown;
}

// Labels are compared under their full name, group and element, so another element may use the
// same group name. A lookup that failed counts as taken, because the name could not be shown to be
// free.
bool RefuseGroupName(const std::string& name, const std::string& elementName, const std::string& own) {
    bool failed = false;
    const bool taken =
        CatalogueValues::OtherUserLabelNamed(name + "\\" + elementName, own + "\\" + elementName, failed);
    return RefuseName(name, failed || taken);
}

std::optional<std::vector<std::size_t>> RenameTagGroup(const std::vector<UserLabelEntry>& entries,
                                                       const std::string& oldName,
                                                       const std::string& newName) {
    SegmentRecord& segment = CurrentProjectRecord().BasePlates.at(0).Segments.at(0);
    // Nothing in memory has been touched yet when the file refuses, so both sides still carry the
    // old name.
    if (!Database::UpdateUserLabelName(segment.ElementName, newName, oldName))
        return std::nullopt;
    std::vector<std::size_t> renamed;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Placements of one group share its name, so several rows can match and each is renamed.
        if (entries[index].Text != oldName)
            continue;
        renamed.push_back(index);
        // List rows and labels are matched by index; a row beyond the labels is still reported to
        // the caller but has no label to rename.
        if (index < segment.Labels.size())
            segment.Labels[index].LabelName = newName + "\\" + segment.ElementName;
    }
    return renamed;
}

// When the file refuses, the design element is not rebuilt and isStrip keeps the caller's value.
bool DeleteTagGroup(const std::string& elementName, const UserLabelEntry& entry, bool& isStrip) {
    if (!Database::DeleteUserLabel(entry.Text + "\\" + elementName, entry.Left, entry.Top))
        return false;
    TagDesigning::AddDesignElement(elementName, isStrip);
    return true;
}

std::optional<EngravingEntry> ReadEngravingParameter(const std::string& elementName) {
    std::optional<EngravingEntry> entry;
    Messages::Guard("Designer.LoadEngravingMaterial", [&] {
        const Db::Rowset rows = UserElementRows::EngravingParameter(elementName);
        if (rows.Empty())
            entry = EngravingEntry{"", DesignerNumbers::MillimetreText(0, 1)};
        else
            entry = EngravingEntry{Db::ToText(rows.At(0, 0)),
                                   DesignerNumbers::MillimetreText(Db::ToInt32(rows.At(0, 1)) * 100, 1)};
    });
    return entry;
}

bool StoreEngravingParameter(const std::string& elementName, int32_t materialIndex,
                             const std::string& depthText, bool materialChanged) {
    bool stored = false;
    Messages::Guard("Designer.StoreEngravingParameter", [&] {
        const bool hasRow = CatalogueValues::HasUserEngravingParameter(elementName);
        if (!hasRow && !Database::InsertUserEngravingParameter(elementName, materialIndex, depthText))
            return;
        // For an existing row a call writes either the material or the depth, never both; a caller
        // with both changed has to call twice.
        if (hasRow && materialChanged)
            Database::UpdateUserEngravingMaterial(elementName, materialIndex);
        else if (hasRow)
            Database::UpdateUserFrameImmersionDepth(elementName, depthText);
        stored = true;
    });
    return stored;
}

void StoreEngravingRelease(const std::string& elementName, const std::string& basePlateType,
                           const std::string& fixtureText, bool released) {
    Messages::Guard("Designer.chkAllowEngraving", [&] {
        // The fixture text is converted only on release, and std::stoi throws when it does not
        // begin with a number; the guard deals with that as with a database error.
        if (released)
            Database::InsertEngraverEntries(elementName, basePlateType, std::stoi(fixtureText));
        else
            Database::DeleteEngraverEntries(elementName);
    });
}

// Turns the box texts into micrometres; a text that is no number counts 0, and a value out of
// range ends in nullopt through the AppError of the checked conversions. The plausibility of the
// values is left to PassesChecks.
std::optional<LabelGroupParameter> GroupOfPage(const TagGroupValues& page) {
    LabelGroupParameter group;
    try {
        const auto& box = page.boxes;
        group.LabelName = page.groupName + "\\" + page.elementName;
        group.LabelType = "Tag";
        group.HCount = CheckedMath::To16(CheckedMath::Round(NumberOrZero(box[2])));
        group.VCount = CheckedMath::To16(CheckedMath::Round(NumberOrZero(box[3])));
        group.Left = CheckedMath::Round(NumberOrZero(box[4]) * 1000.0);
        group.Top = CheckedMath::Round(NumberOrZero(box[5]) * 1000.0);
        group.Width = CheckedMath::Round(NumberOrZero(box[0]) * 1000.0);
        group.Height = CheckedMath::Round(NumberOrZero(box[1]) * 1000.0);
        // Size and gap are added before rounding, so fractions are not lost twice: 10.0004 mm and
        // 0.0004 mm make 10000.8 and round to 10001, while rounding each first would give 10000.
        group.HDistance = CheckedMath::Round(NumberOrZero(box[0]) * 1000.0 + NumberOrZero(box[6]) * 1000.0);
        group.VDistance = CheckedMath::Round(NumberOrZero(box[1]) * 1000.0 + NumberOrZero(box[7]) * 1000.0);
    } catch (const AppError&) {
        return std::nullopt;
    }
    if (!SetExtent(group))
        return std::nullopt;
    // No chosen entry means the stored code has no place in the list, so the kept code is written
    // back instead of being overwritten.
    group.Orientation =
        page.orientationEntry >= 0 ? OrientationCode(page.orientationEntry) : page.orientationKept;
    // A tag taller than wide is turned: 10 by 20 mm gives 90, a square one stays at 0.
    group.Rotation = group.Width >= group.Height ? 0 : 90;
    group.Radius = page.frameRadius;
    group.FrameType = FrameTypeOfOutline(page.outline);
    return group;
}

bool StoreTagGroup(const TagGroupValues& page) {
    std::optional<LabelGroupParameter> group = GroupOfPage(page);
    // The checks come before the transaction because they can show messages, and the file should
    // not be held open while the operator reads them.
    if (!group || !PassesChecks(*group, page))
        return false;
    try {
        Db::Transaction transaction(conUser);
        // Leaving the block without Commit drops whatever Write had already inserted.
        if (!Write(page, *group))
            return false;
        transaction.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace ElementDesigner
