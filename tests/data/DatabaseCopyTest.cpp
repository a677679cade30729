/*
 * Copies elements and their labels, from the catalogue on conDatabase or within the user file on
 * conUser, and compares the resulting rows. The tests first copy the labels and then the element,
 * passing the same source and new element name to both. Each copied label takes the new element
 * into its name, and the rows of the other tables must follow under that new name. The first test
 * checks the naming rules alone, without a database.
 */
#include "data/DatabaseCopy.h"

#include "data/DataState.h"
#include "data/DatabaseLabelNames.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

TEST(LabelNamesTest, NamesSplitAtTheFirstBackslash) {
    struct Case {
        const char* name;
        const char* labelPart;
        // Empty for a name without a backslash.
        const char* elementPart;
        const char* catalogueCopy; // for the new element E2
        // Differs from catalogueCopy for a name without a backslash: T1 becomes T1\E2 from the
        // catalogue, but plain E2 within the user file.
        const char* userCopy;
    };
    // Everything after the first backslash is the element part, further backslashes included.
    // T\1\E1 splits into T and 1\E1, so its copy for E2 is T\E2 and the middle piece is dropped.
    const Case cases[] = {
        {"T1", "T1", "", "T1\\E2", "E2"},
        {"T1\\E1", "T1", "E1", "T1\\E2", "T1\\E2"},
        {"T\\1\\E1", "T", "1\\E1", "T\\E2", "T\\E2"},
        {"\\E1", "", "E1", "\\E2", "\\E2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Database::LabelPart(c.name), c.labelPart) << c.name;
        EXPECT_EQ(Database::ElementPart(c.name), c.elementPart) << c.name;
        EXPECT_EQ(Database::CatalogueCopyName(c.name, "E2"), c.catalogueCopy) << c.name;
        EXPECT_EQ(Database::UserCopyName(c.name, "E2"), c.userCopy) << c.name;
    }
}

// The catalogue's round container: label "TW round 30" (FrameType -1) with two radial markings, a
// marking, a shape and a drilling, on fixtures 134/135 and two full-bed A4 engravers.
TEST_F(UserLibraryTest, ACatalogueElementIsCopiedWithRenamedLabels) {
    // Lets the next statement add a fixture row whose base plate the catalogue does not know.
    conDatabase.Execute("PRAGMA foreign_keys=OFF");
    conDatabase.Execute("INSERT INTO FixtureIDs VALUES ('Plotter A4', 'Lost plate', 'TW round 30', 7)");
    conUser.BeginTrans();
    // The first argument names the label being edited. No label of this element is called "other",
    // so its label is copied with all its parts.
    ASSERT_TRUE(Database::CopyLabelsFromDatabase("other", "TW round 30", "E2"));
    ASSERT_TRUE(Database::CopyElementFromDatabase("TW round 30", "E2"));
    conUser.CommitTrans();
    // Nulls are shown as <null>, so the fields are known to be null and not empty texts. The new
    // element takes over its name alone from the call.
    EXPECT_EQ(Rows(conUser, "SELECT * FROM Elements"),
              (TextRows{{"E2", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "0"}}));
    EXPECT_EQ(Rows(conUser, "SELECT * FROM Labels"),
              (TextRows{{"TW round 30\\E2", "Container", "30000", "30000", "5", "7", "35000", "35000", "1",
                         "0", "15000", "-1"}}));
    // The position row must carry the same new label name as the Labels row, or the element would
    // lose its label.
    EXPECT_EQ(Rows(conUser, "SELECT * FROM ElementLabels"),
              (TextRows{{"E2", "TW round 30\\E2", "5000", "5000"}}));
    EXPECT_EQ(Rows(conUser, "SELECT * FROM RadialMarkings ORDER BY MarkingNo"),
              (TextRows{{"TW round 30\\E2", "0", "15000", "15000", "8000", "11500", "300", "60"},
                        {"TW round 30\\E2", "1", "15000", "15000", "8000", "11500", "120", "240"}}));
    EXPECT_EQ(Rows(conUser, "SELECT FrameType FROM Shapes"), (TextRows{{"-1"}}));
    EXPECT_EQ(Rows(conUser, "SELECT COUNT(*) FROM Markings"), (TextRows{{"1"}}));
    // The row added for "Lost plate" is absent from the expected result: the copy leaves it out
    // without failing.
    EXPECT_EQ(
        Rows(conUser, "SELECT DeviceType, BasePlateType, ElementName, FixtureID FROM FixtureIDs ORDER BY 1"),
        (TextRows{{"Engraver A3", "DIN A3 2fach", "E2", "135"},
                  {"Engraver Basic", "FullSize", "E2", "0"},
                  {"Engraver E4", "FullSize", "E2", "0"},
                  {"Plotter A3", "DIN A3 2fach", "E2", "134"}}));
    EXPECT_TRUE(Boxes().empty());
}

// Outline types other than round (-1) and none (0) survive the copy from the catalogue as from the user file.
TEST_F(UserLibraryTest, ACatalogueCopyKeepsTheFrameType) {
    for (const char* frameType : {"3", "0", "-1"}) {
        conDatabase.Execute("UPDATE Labels SET FrameType = ? WHERE LabelName = 'TW round 30'",
                            {std::string(frameType)});
        // Each pass uses its own element (E3, E0, E-1), so the copied label names, such as TW
        // round 30\E3, do not collide.
        const std::string element = std::string("E") + frameType;
        ASSERT_TRUE(Database::CopyLabelsFromDatabase("", "TW round 30", element));
        EXPECT_EQ(
            Single(conUser, "SELECT FrameType FROM Labels WHERE LabelName = ?", {"TW round 30\\" + element}),
            frameType);
    }
}

TEST_F(UserLibraryTest, TheEditedLabelGetsItsRowAndDrillingsOnly) {
    conUser.BeginTrans();
    // Here the edited label is the element's own, so the copy is cut down to its row and
    // drillings; the loop below checks that the other parts stay behind.
    ASSERT_TRUE(Database::CopyLabelsFromDatabase("TW round 30", "TW round 30", "E2"));
    conUser.CommitTrans();
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Labels"), "1");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Drillings"), "1");
    for (const char* table : {"Markings", "RadialMarkings", "Shapes", "Separators"})
        EXPECT_EQ(Single(conUser, std::string("SELECT COUNT(*) FROM ") + table), "0") << table;

    // The names differ in case alone and still do not count as the same label: this one is copied
    // in full, with two markings and one separator. The comparison is therefore exact.
    ASSERT_TRUE(Database::CopyLabelsFromDatabase("om PLATE 60x30", "OM engraved plate", "E3"));
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Markings WHERE LabelName = 'OM plate 60x30\\E3'"), "2");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Separators WHERE LabelName = 'OM plate 60x30\\E3'"), "1");
}

TEST_F(UserLibraryTest, AUserElementIsCopiedWithinTheUserFile) {
    DesignerKind = DesignerPlotterElement;
    ASSERT_TRUE(Database::InsertUserElement("", "E1", "DIN A3 2fach", 48, false));
    LabelGroupParameter group;
    group.LabelName = "T1\\E1";
    group.LabelType = "Tag";
    group.FrameType = 3;
    ASSERT_TRUE(Database::InsertUserLabel("E1", group, true));
    // Places the same label twice more, at 20000 and 40000. The last argument is true for the
    // first placement alone; the label keeps one row in Labels however often it is placed.
    group.Left = 20000;
    ASSERT_TRUE(Database::InsertUserLabel("E1", group, false));
    group.Left = 40000;
    ASSERT_TRUE(Database::InsertUserLabel("E1", group, false));
    // A label without an element part beside T1\E1. Their copies are called E2 and T1\E2, so the
    // two stay apart.
    conUser.Execute("INSERT INTO Labels (LabelName, LabelType, FrameType) VALUES ('T1', 'Tag', 0)");
    conUser.Execute("INSERT INTO ElementLabels VALUES ('E1', 'T1', 0, 90000)");
    conUser.Execute("INSERT INTO RadialMarkings VALUES ('T1\\E1', 0, 1, 2, 3, 4, 210, 330)");

    ASSERT_TRUE(Database::CopyLabelsFromUserDB("", "E1", "E2"));
    ASSERT_TRUE(Database::CopyElementFromUserDB("E1", "E2"));
    // The pattern finds both forms of the new name, E2 and T1\E2. Two rows for four placements
    // show that a repeated label is copied once.
    EXPECT_EQ(Rows(conUser, "SELECT LabelName, FrameType FROM Labels WHERE LabelName LIKE '%E2' ORDER BY 1"),
              (TextRows{{"E2", "0"}, {"T1\\E2", "3"}}));
    // Sorted by Left and then Top, which puts the label E2 at (0, 90000) between the first and
    // second placement of T1\E2.
    EXPECT_EQ(
        Rows(conUser,
             "SELECT LabelName, [Left], [Top] FROM ElementLabels WHERE ElementName = 'E2' ORDER BY 2, 3"),
        (TextRows{
            {"T1\\E2", "0", "0"}, {"E2", "0", "90000"}, {"T1\\E2", "20000", "0"}, {"T1\\E2", "40000", "0"}}));
    EXPECT_EQ(Rows(conUser, "SELECT DegreesBegin, DegreesEnd FROM RadialMarkings WHERE LabelName = 'T1\\E2'"),
              (TextRows{{"210", "330"}}));
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM FixtureIDs WHERE ElementName = 'E2'"), "3");
}

TEST_F(UserLibraryTest, CopyFailuresReturnFalse) {
    // An unknown source element gives false without a box, whether it is sought in the catalogue
    // or in the user file.
    EXPECT_FALSE(Database::CopyLabelsFromDatabase("", "No such element", "E2"));
    EXPECT_FALSE(Database::CopyLabelsFromUserDB("", "No such element", "E2"));
    EXPECT_TRUE(Boxes().empty());

    // Takes the name that the copied label would get for E2, so the insert meets an existing row.
    // Unlike an unknown element, this failure shows a box as well as returning false.
    conUser.Execute("INSERT INTO Labels (LabelName) VALUES ('KT 10x5\\E2')");
    EXPECT_FALSE(Database::CopyLabelsFromDatabase("", "KT 10x5 tag", "E2"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.CopyLabelsFromDatabase"));
}

} // namespace
