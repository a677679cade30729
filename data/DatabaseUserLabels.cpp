/*
 * Stores the labels of an element and where they sit on it. A label's dimensions stand once in
 * Labels, while each position is a row of its own in ElementLabels, so one label can be placed
 * several times. New positions get the offsets of CurrentDesignRect added on the way in; positions
 * that identify an existing placement already contain them and are compared as they are. Inserts
 * go through StoreLabel, which tells a duplicate from other failures, and the rest go straight
 * through Messages::Guard.
 */
#include "data/DatabaseUserLabels.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DatabaseUserTables.h"
#include "platform/db/DbError.h"
#include "platform/db/DbSavepoint.h"
#include "shell/ErrorBoundary.h"

#include <string_view>

namespace Database {

namespace {

// Runs body under the location; a duplicate key shows "msg042" with the label's name in place of
// the error box.
template <class Body> bool StoreLabel(std::string_view location, const std::string& labelName, Body&& body) {
    // The duplicate is caught inside the guarded body, so Guard sees a normal end and shows no
    // error box. The flag carries the outcome out, to show the message and turn the result into
    // false. Other database errors are thrown on to Guard.
    bool duplicate = false;
    const bool stored = Messages::Guard(location, [&] {
        try {
            body();
        } catch (const Db::Error& e) {
            if (!e.IsDuplicateKey())
                throw;
            duplicate = true;
        }
    });
    if (duplicate)
        Messages::ShowMessageWith("msg042", labelName);
    return stored && !duplicate;
}

// Expects a position without the design area's offsets, since they are added here: left 1000 with
// a LeftOffset of 500 is stored as 1500. Passing a stored position would add them twice.
void InsertPlacement(const std::string& elementName, const std::string& labelName, int32_t left,
                     int32_t top) {
    conUser.Execute("INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES (?, ?, ?, ?)",
                    {elementName, labelName, CheckedMath::Add(left, CurrentDesignRect.LeftOffset),
                     CheckedMath::Add(top, CurrentDesignRect.TopOffset)});
}

// Gives the number that a placement is compared with in SQL. No offset is added, because the text
// already shows the stored position.
int32_t PositionOf(const std::string& listText) {
    return Db::ToInt32(Db::Value(listText));
}

} // namespace

bool InsertUserLabel(const std::string& elementName, const LabelGroupParameter& group, bool withLabelRow) {
    return StoreLabel("Database.InsertUserLabel", group.LabelName, [&] {
        // Without this row the label must exist already, and the call adds one more placement of
        // it. When both are written, the label goes first because the placement refers to it.
        if (withLabelRow)
            conUser.Execute(
                "INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance,"
                " VDistance, Orientation, Rotation, Radius, FrameType)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {group.LabelName, group.LabelType, group.Width, group.Height, int32_t{group.HCount},
                 int32_t{group.VCount}, group.HDistance, group.VDistance, int32_t{group.Orientation},
                 int32_t{group.Rotation}, group.Radius, int32_t{group.FrameType}});
        InsertPlacement(elementName, group.LabelName, group.Left, group.Top);
    });
}

bool UpdateUserLabel(const std::string& elementName, const std::string& oldLeft, const std::string& oldTop,
                     const LabelGroupParameter& group) {
    return Messages::Guard("Database.UpdateUserLabel", [&] {
        // The four positions are worked out before the first statement. With a LeftOffset of 500,
        // oldLeft "1500" and group.Left 2000, the placement moves from 1500 to 2500.
        const int32_t fromLeft = PositionOf(oldLeft);
        const int32_t fromTop = PositionOf(oldTop);
        const int32_t toLeft = CheckedMath::Add(group.Left, CurrentDesignRect.LeftOffset);
        const int32_t toTop = CheckedMath::Add(group.Top, CurrentDesignRect.TopOffset);
        Db::Savepoint savepoint(conUser);
        // The dimensions belong to the label, so this changes them for each of its placements,
        // while the loop below moves just the one at the old position. LabelType is left as
        // stored.
        conUser.Execute("UPDATE Labels SET Width = ?, Height = ?, HCount = ?, VCount = ?, HDistance = ?,"
                        " VDistance = ?, Orientation = ?, Rotation = ?, Radius = ?, FrameType = ?"
                        " WHERE LabelName = ?",
                        {group.Width, group.Height, int32_t{group.HCount}, int32_t{group.VCount},
                         group.HDistance, group.VDistance, int32_t{group.Orientation},
                         int32_t{group.Rotation}, group.Radius, int32_t{group.FrameType}, group.LabelName});
        // StartOffsets rows are found by the same element, label and position. They must move
        // along with the placement, or they would no longer match it.
        for (const char* table : {"ElementLabels", "StartOffsets"})
            conUser.Execute(std::string("UPDATE ").append(table).append(
                                " SET [Left] = ?, [Top] = ?"
                                " WHERE ElementName = ? AND LabelName = ? AND [Left] = ? AND [Top] = ?"),
                            {toLeft, toTop, elementName, group.LabelName, fromLeft, fromTop});
        savepoint.Release();
    });
}

bool InsertUserStrip(const std::string& elementName, const LabelGroupParameter& strip) {
    return StoreLabel("Database.InsertUserStrip", strip.LabelName, [&] {
        const bool downwards = strip.Orientation == 1;
        const bool rightwards = strip.Orientation == 6;
        // x and y mark where the current section starts. With Orientation 6, LabelName "Abc", Left
        // 0, sections 1000 and 2000, HCount 2 and HDistance 5000, "Abc1\Abc" is placed at 0 and
        // 5000 and "Abc2\Abc" at 1000 and 6000, each before the offsets. An empty section list
        // writes nothing and still succeeds.
        int32_t x = strip.Left;
        int32_t y = strip.Top;
        for (std::size_t i = 0; i < strip.Sections.size(); ++i) {
            const int32_t section = strip.Sections[i];
            const std::string name = strip.LabelName + std::to_string(i + 1) + "\\" + strip.LabelName;
            // The counts are stored as 1 and the distances as 0 because the strip's repeats become
            // separate placements. A section's length is its height when the strip runs downwards
            // and its width when it runs to the right; the other side comes from the strip.
            conUser.Execute(
                "INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance,"
                " VDistance, Orientation, Rotation, Radius, FrameType)"
                " VALUES (?, ?, ?, ?, 1, 1, 0, 0, ?, ?, 0, 0)",
                {name, strip.LabelType, downwards ? strip.Width : section,
                 rightwards ? strip.Height : section, int32_t{strip.Orientation}, int32_t{strip.Rotation}});
            // The repeat distance starts again from zero for each section, whereas x and y carry
            // on from one section to the next.
            int32_t dx = 0;
            int32_t dy = 0;
            // A count of zero leaves the section with a label row and no placement.
            const int copies = downwards ? strip.VCount : strip.HCount;
            for (int copy = 0; copy < copies; ++copy) {
                InsertPlacement(elementName, name, CheckedMath::Add(x, dx), CheckedMath::Add(y, dy));
                if (downwards)
                    dy = CheckedMath::Add(dy, strip.VDistance);
                if (rightwards)
                    dx = CheckedMath::Add(dx, strip.HDistance);
            }
            // The next section begins where this one ends, with no gap between them.
            if (downwards)
                y = CheckedMath::Add(y, section);
            if (rightwards)
                x = CheckedMath::Add(x, section);
        }
    });
}

bool DeleteUserStrip(const std::string& elementName) {
    return Messages::Guard("Database.DeleteUserStrip", [&] {
        // The strip's sections: every label of the element, named "section\element".
        const std::string sections = " WHERE instr(LabelName, '\\') > 0"
                                     " AND substr(LabelName, instr(LabelName, '\\') + 1) = ? COLLATE NOCASE";
        Db::Savepoint savepoint(conUser);
        // The condition reads nothing but LabelName, a column that the settings tables have too,
        // so the same text serves each statement. For the element "Abc" it matches "Abc1\Abc" as
        // well as "Part\abc".
        conUser.Execute("DELETE FROM Labels" + sections, {elementName});
        for (const std::string_view table : LabelSettingsTables)
            conUser.Execute(std::string("DELETE FROM ").append(table).append(sections), {elementName});
        savepoint.Release();
    });
}

bool DeleteUserLabel(const std::string& labelName, const std::string& left, const std::string& top) {
    return Messages::Guard("Database.DeleteUserLabel", [&] {
        // Counts the placements on all elements, not just the open one, so a label still used
        // elsewhere is kept.
        const Db::Rowset count = conUser.Query(
            "SELECT COUNT(LabelName) AS LabelCount FROM ElementLabels WHERE LabelName = ?", {labelName});
        Db::Savepoint savepoint(conUser);
        // With a count of 0 or 1 the whole label goes, and left and top are not looked at. From 2
        // upwards the position decides.
        if (Db::ToInt32(count.At(0, 0)) < 2) {
            conUser.Execute("DELETE FROM Labels WHERE LabelName = ?", {labelName});
            for (const std::string_view table : LabelSettingsTables)
                conUser.Execute(std::string("DELETE FROM ").append(table).append(" WHERE LabelName = ?"),
                                {labelName});
        } else {
            // The label row, its marking defaults and its scale factors stay, because the
            // remaining placements still use them.
            for (const char* table : {"ElementLabels", "StartOffsets"})
                conUser.Execute(std::string("DELETE FROM ")
                                    .append(table)
                                    .append(" WHERE LabelName = ? AND [Left] = ? AND [Top] = ?"),
                                {labelName, PositionOf(left), PositionOf(top)});
        }
        savepoint.Release();
    });
}

bool UpdateUserLabelName(const std::string& designElement, const std::string& newLabelPart,
                         const std::string& oldLabelPart) {
    if (newLabelPart == oldLabelPart)
        return true;
    return Messages::Guard("Database.UpdateUserLabelName", [&] {
        // Both names are completed with the same element, so the label keeps its owner. The old
        // name is matched by plain equality, without the NOCASE used for a strip.
        const std::string oldName = oldLabelPart + "\\" + designElement;
        const std::string newName = newLabelPart + "\\" + designElement;
        Db::Savepoint savepoint(conUser);
        // ElementLabels needs no statement of its own: it is not among the settings tables, and
        // its rows follow the label by cascade.
        conUser.Execute("UPDATE Labels SET LabelName = ? WHERE LabelName = ?", {newName, oldName});
        for (const std::string_view table : LabelSettingsTables)
            conUser.Execute(
                std::string("UPDATE ").append(table).append(" SET LabelName = ? WHERE LabelName = ?"),
                {newName, oldName});
        savepoint.Release();
    });
}

} // namespace Database
