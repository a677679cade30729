/*
 * Checks how labels and strips are stored, moved, renamed and deleted in the user file. A label
 * has one Labels row and one ElementLabels row for each placement, and a strip is stored as
 * numbered section labels such as E1\E. Positions in a LabelGroupParameter are relative to the
 * design area: CurrentDesignRect is added when they are stored, while updates and deletes name a
 * placement by its stored position. Settings tables refer to labels by name, so the tests also
 * follow those rows. Failures are read from the return value and the recorded boxes.
 */
#include "data/DatabaseUserLabels.h"

#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

class UserLabelsTest : public UserLibraryTest {
protected:
    // The element must exist before labels are placed on it. The rectangle supplies the offsets
    // for the expected positions: left 1000 is stored as 12000 and top 2000 as 17000.
    void SetUp() override {
        UserLibraryTest::SetUp();
        DesignerKind = DesignerPlotterElement;
        ASSERT_TRUE(Database::InsertUserElement("", "E", "DIN A3 1fach", 48, false));
        CurrentDesignRect = {11000, 15000};
    }

    // The values differ from one another, so a column filled from the wrong field shows up in the
    // full-row comparison.
    static LabelGroupParameter Group(const std::string& name, int32_t left, int32_t top) {
        LabelGroupParameter group = TagGroup(name, left, top);
        group.HDistance = 10500;
        group.VDistance = 5500;
        group.Orientation = 1;
        group.Rotation = 90;
        group.Radius = 700;
        group.FrameType = -1;
        return group;
    }

    // Insertion order keeps the first placement first, even after a later one has been moved.
    static TextRows Placements(const std::string& label) {
        return Rows(conUser, "SELECT [Left], [Top] FROM ElementLabels WHERE LabelName = ? ORDER BY rowid",
                    {label});
    }
};

TEST_F(UserLabelsTest, LabelsArePlacedAtTheDesignAreaOffsets) {
    // With true the call writes the Labels row and the first placement; with false, as in the next
    // call, it adds just a placement.
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("T\\E", 1000, 2000), true));
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("T\\E", 50000, 2000), false));
    EXPECT_EQ(
        Rows(conUser, "SELECT * FROM Labels WHERE LabelName = 'T\\E'"),
        (TextRows{{"T\\E", "Tag", "10000", "5000", "2", "3", "10500", "5500", "1", "90", "700", "-1"}}));
    EXPECT_EQ(Placements("T\\E"), (TextRows{{"12000", "17000"}, {"61000", "17000"}}));

    LabelGroupParameter changed = Group("T\\E", 3000, 4000);
    changed.Width = 12000;
    changed.LabelType = "Container";
    // The old position is the stored one, so 61000 already contains the offset of 11000. The new
    // one in the group is relative: 3000 becomes 14000 and 4000 becomes 19000.
    ASSERT_TRUE(Database::UpdateUserLabel("E", "61000", "17000", changed));
    // The width is taken over, but the label type stays Tag although the group says Container.
    EXPECT_EQ(Single(conUser, "SELECT LabelType || ' ' || Width FROM Labels WHERE LabelName = 'T\\E'"),
              "Tag 12000");
    EXPECT_EQ(Placements("T\\E"), (TextRows{{"12000", "17000"}, {"14000", "19000"}}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserLabelsTest, ADuplicateLabelOrPlacementShowsExistsAndFails) {
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("T\\E", 1000, 2000), true));
    // The position is free, so it is the name that clashes here. In the next call the label may
    // exist, but the same position is already taken.
    EXPECT_FALSE(Database::InsertUserLabel("E", Group("T\\E", 5000, 5000), true));
    EXPECT_FALSE(Database::InsertUserLabel("E", Group("T\\E", 1000, 2000), false));
    LabelGroupParameter strip = Group("E", 0, 0);
    strip.Sections = {1000};
    ASSERT_TRUE(Database::InsertUserStrip("E", strip));
    // The message names the strip as the caller did, with E, and not the section label that is
    // stored for it.
    EXPECT_FALSE(Database::InsertUserStrip("E", strip));
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[0].text, "The label T\\E exists already.");
    EXPECT_EQ(Boxes()[1].text, "The label T\\E exists already.");
    EXPECT_EQ(Boxes()[2].text, "The label E exists already.");
}

TEST_F(UserLabelsTest, AnotherStoreFailureShowsTheErrorBox) {
    // SQLite reports RAISE(ABORT) as a constraint failure too, so this must be told apart from a
    // duplicate name and end in the error box instead of the "exists already" text.
    conUser.Execute(
        "CREATE TRIGGER NoLabels BEFORE INSERT ON Labels BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(Database::InsertUserLabel("E", Group("T\\E", 0, 0), true));
    // The path is kept before the connection closes, as it is needed to open the same file again.
    // Read-only mode then makes the strip insert fail for a reason other than a duplicate.
    const std::filesystem::path file = conUser.File();
    conUser.Close();
    conUser.Open(file, Db::OpenMode::ReadOnly);
    LabelGroupParameter strip = Group("E", 0, 0);
    strip.Sections = {1000};
    EXPECT_FALSE(Database::InsertUserStrip("E", strip));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.InsertUserLabel"));
    EXPECT_EQ(Boxes()[1].title, ErrorTitle("Database.InsertUserStrip"));
}

// The orientation decides along which axis the sections follow each other and which count repeats
// the strip.
TEST_F(UserLabelsTest, StripSectionsFollowTheOrientation) {
    CurrentDesignRect = {100, 200};
    LabelGroupParameter down = Group("E", 1000, 2000);
    down.LabelType = "Strip";
    down.Orientation = 1;
    down.Width = 6000;
    down.VCount = 2;
    down.VDistance = 9000;
    down.Sections = {4000, 3000};
    // With orientation 1 the section lengths become heights and the sections stack downwards. E1
    // starts at 2000 + 200 = 2200 and E2 one section lower, at 6200. The second repeat lies 9000
    // further down, at 11200 and 15200. Each repeat is a placement of its own, so the Labels rows
    // hold counts of 1.
    ASSERT_TRUE(Database::InsertUserStrip("E", down));
    EXPECT_EQ(
        Rows(conUser, "SELECT LabelName, Width, Height, HCount, VCount, Orientation FROM Labels ORDER BY 1"),
        (TextRows{{"E1\\E", "6000", "4000", "1", "1", "1"}, {"E2\\E", "6000", "3000", "1", "1", "1"}}));
    EXPECT_EQ(Placements("E1\\E"), (TextRows{{"1100", "2200"}, {"1100", "11200"}}));
    EXPECT_EQ(Placements("E2\\E"), (TextRows{{"1100", "6200"}, {"1100", "15200"}}));

    // The section names must be free again, or the next insert would be refused as existing.
    ASSERT_TRUE(Database::DeleteUserStrip("E"));
    LabelGroupParameter right = down;
    // With orientation 6 the lengths become widths and the sections run to the right: E2 starts at
    // 1100 + 4000 = 5100, and its repeat is 20000 further, at 25100. VCount is still 2 from the
    // copy but adds no placements.
    right.Orientation = 6;
    right.Height = 8000;
    right.HCount = 2;
    right.HDistance = 20000;
    ASSERT_TRUE(Database::InsertUserStrip("E", right));
    EXPECT_EQ(Rows(conUser, "SELECT LabelName, Width, Height FROM Labels ORDER BY 1"),
              (TextRows{{"E1\\E", "4000", "8000"}, {"E2\\E", "3000", "8000"}}));
    EXPECT_EQ(Placements("E1\\E"), (TextRows{{"1100", "2200"}, {"21100", "2200"}}));
    EXPECT_EQ(Placements("E2\\E"), (TextRows{{"5100", "2200"}, {"25100", "2200"}}));

    ASSERT_TRUE(Database::DeleteUserStrip("E"));
    LabelGroupParameter other = down;
    // With orientation 3 a section takes its length for both width and height, and nothing
    // advances: E2 lies at the strip's own origin. The total of two placements shows that VCount
    // is not applied either.
    other.Orientation = 3;
    other.HCount = 1;
    ASSERT_TRUE(Database::InsertUserStrip("E", other));
    EXPECT_EQ(Rows(conUser, "SELECT LabelName, Width, Height FROM Labels ORDER BY 1"),
              (TextRows{{"E1\\E", "4000", "4000"}, {"E2\\E", "3000", "3000"}}));
    EXPECT_EQ(Placements("E2\\E"), (TextRows{{"1100", "2200"}}));
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM ElementLabels"), "2");
}

TEST_F(UserLabelsTest, DeletingALabelRemovesOnePlacementOrTheLabel) {
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("Twice\\E", 0, 0), true));
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("Twice\\E", 20000, 0), false));
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("Once\\E", 0, 50000), true));
    // The placements are stored by now, so the positions passed below are compared with the stored
    // values, whatever the rectangle holds.
    CurrentDesignRect = {};
    conUser.Execute("INSERT INTO MarkingDefaults (LabelName, Lines) VALUES ('Once\\E', 1)");

    // The label has two placements and neither matches. That counts as success and deletes
    // nothing.
    EXPECT_TRUE(Database::DeleteUserLabel("Twice\\E", "999", "999"));
    EXPECT_EQ(Placements("Twice\\E").size(), 2u);
    // Blanks around the number are ignored. The value is 20000 + 11000 = 31000.
    EXPECT_TRUE(Database::DeleteUserLabel("Twice\\E", " 31000 ", "15000"));
    EXPECT_EQ(Placements("Twice\\E"), (TextRows{{"11000", "15000"}}));
    // With a single placement left the position no longer matters: 0/0 does not match the stored
    // 11000/65000, yet the label goes, along with its settings.
    EXPECT_TRUE(Database::DeleteUserLabel("Once\\E", "0", "0"));
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Labels WHERE LabelName = 'Once\\E'"), "0");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM MarkingDefaults WHERE LabelName = 'Once\\E'"), "0");
    EXPECT_TRUE(Boxes().empty());
}

// A strip stored again under its name starts without the old sections' measured settings; the settings of
// another element's labels stay.
TEST_F(UserLabelsTest, DeletingAStripDeletesItsSectionsSettings) {
    LabelGroupParameter strip = Group("E", 0, 0);
    strip.LabelType = "Strip";
    strip.Sections = {4000, 3000};
    ASSERT_TRUE(Database::InsertUserStrip("E", strip));
    // E1\F has the same section prefix but belongs to element F. Its StartOffsets row is even
    // filed under element E, so the delete has to go by the full label name.
    for (const char* label : {"E1\\E", "E2\\E", "E1\\F"}) {
        conUser.Execute("INSERT INTO MarkingDefaults (LabelName, Lines) VALUES (?, 1)", {std::string(label)});
        conUser.Execute("INSERT INTO ScaleFactors VALUES (?, 1, 2, 3, 4)", {std::string(label)});
        conUser.Execute("INSERT INTO StartOffsets VALUES ('E', ?, 11000, 15000, 5, 6)", {std::string(label)});
    }
    ASSERT_TRUE(Database::DeleteUserStrip("E"));
    // Each underscore in the pattern stands for one character, so all three labels would match and
    // only the foreign one may remain.
    for (const char* table : {"MarkingDefaults", "ScaleFactors", "StartOffsets"})
        EXPECT_EQ(
            Rows(conUser, std::string("SELECT LabelName FROM ") + table + " WHERE LabelName LIKE 'E_\\_'"),
            (TextRows{{"E1\\F"}}))
            << table;
}

// The measured shift belongs to one placement: it moves and goes with it.
TEST_F(UserLabelsTest, APlacementsStartOffsetMovesAndGoesWithIt) {
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("T\\E", 0, 0), true));
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("T\\E", 20000, 0), false));
    conUser.Execute("INSERT INTO StartOffsets VALUES ('E', 'T\\E', 11000, 15000, 5, 6)");
    conUser.Execute("INSERT INTO StartOffsets VALUES ('E', 'T\\E', 31000, 15000, 7, 8)");
    // Sorting by the shift itself keeps the two rows in the same order after their positions
    // change.
    const auto offsets = [] {
        return Rows(conUser, "SELECT [Left], [Top], LeftOffset FROM StartOffsets ORDER BY LeftOffset");
    };

    // Only the row at the old position moves, to 1000 + 11000 and 2000 + 15000. The shift of 5 is
    // kept, and the other placement's row stays where it is.
    ASSERT_TRUE(Database::UpdateUserLabel("E", "11000", "15000", Group("T\\E", 1000, 2000)));
    EXPECT_EQ(offsets(), (TextRows{{"12000", "17000", "5"}, {"31000", "15000", "7"}}));
    ASSERT_TRUE(Database::DeleteUserLabel("T\\E", "31000", "15000"));
    EXPECT_EQ(offsets(), (TextRows{{"12000", "17000", "5"}}));
    // This is the last placement, so the whole label is deleted and its shift must not stay
    // behind.
    ASSERT_TRUE(Database::DeleteUserLabel("T\\E", "12000", "17000"));
    EXPECT_EQ(offsets(), TextRows{});
}

TEST_F(UserLabelsTest, AFailedCountDeletesNothing) {
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("T\\E", 0, 0), true));
    const TextRows before = UserSnapshot();
    // Without the table the placements cannot be counted. A failed count must not be read as "one
    // or none left", which would delete the whole label.
    conUser.Execute("ALTER TABLE ElementLabels RENAME TO Placements");
    EXPECT_FALSE(Database::DeleteUserLabel("T\\E", "0", "0"));
    // The table gets its name back before the comparison, so that the snapshot can read it as
    // before.
    conUser.Execute("ALTER TABLE Placements RENAME TO ElementLabels");
    EXPECT_EQ(UserSnapshot(), before);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.DeleteUserLabel"));
}

TEST_F(UserLabelsTest, RenamingALabelOfTheDesignElement) {
    ASSERT_TRUE(Database::InsertUserLabel("E", Group("Old\\E", 0, 0), true));
    conUser.Execute("INSERT INTO ScaleFactors VALUES ('Old\\E', 1, 2, 3, 4)");
    // Names are passed without the element part, new before old; the stored name is New\E.
    // Placements and settings follow the label.
    EXPECT_TRUE(Database::UpdateUserLabelName("E", "New", "Old"));
    EXPECT_TRUE(Database::UpdateUserLabelName("E", "New", "New"));
    EXPECT_EQ(Rows(conUser, "SELECT LabelName FROM ElementLabels"), (TextRows{{"New\\E"}}));
    EXPECT_EQ(Single(conUser, "SELECT LabelName FROM ScaleFactors"), "New\\E");
    // Hiding the Labels table makes the rename fail, and the name in ScaleFactors must then stay
    // as it was.
    conUser.Execute("ALTER TABLE Labels RENAME TO Groups");
    EXPECT_FALSE(Database::UpdateUserLabelName("E", "Newer", "New"));
    conUser.Execute("ALTER TABLE Groups RENAME TO Labels");
    EXPECT_EQ(Single(conUser, "SELECT LabelName FROM ScaleFactors"), "New\\E");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.UpdateUserLabelName"));
}

} // namespace
