/*
 * Checks how user elements are stored, renamed and deleted in the user file, together with the
 * rows that refer to them by name. The first tests cover the fixture rows chosen from DesignerKind
 * and the base plate, and the conversion of engraving parameters. StoredElementTest then builds an
 * element with rows in many tables, and its tests compare RowsOf or UserSnapshot before and after
 * a call. Labels belong to an element through their name, which ends in a backslash and the
 * element name, so renames and deletes must follow that ending. A call that fails midway must
 * leave the file unchanged.
 */
#include "data/DatabaseUserElements.h"

#include "data/DataState.h"
#include "data/DatabaseLayouts.h"
#include "data/DatabaseUserLabels.h"
#include "data/DesignerState.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

using Database::InsertUserElement;

// Rows come back in the order of insertion, so the expected lists below also fix the order in
// which the devices are written.
TextRows FixtureRows(const std::string& element) {
    return UserLibraryTest::Rows(conUser,
                                 "SELECT DeviceType, BasePlateType, FixtureID FROM FixtureIDs"
                                 " WHERE ElementName = ? ORDER BY rowid",
                                 {element});
}

LabelGroupParameter Group(const std::string& name, int32_t left = 1000, int32_t top = 2000) {
    return UserLibraryTest::TagGroup(name, left, top);
}

// One call of InsertUserElement and the rows it must leave. An empty deviceType lets the designer
// kind and base plate choose the devices, while a named one gives exactly one row.
struct FixtureCase {
    int32_t designerKind;
    const char* deviceType;
    const char* basePlateType;
    int32_t fixtureId;
    // Has an effect only where the plotter kind chooses the devices itself: the named Plotter A4
    // still gets one row, and an engraver element gets no second set.
    bool withEngraverRows;
    TextRows rows; // device type, base-plate type, fixture
};

// On "DIN A3 2fach" the three plotter rows keep the given fixture 48, while the added engraver
// rows take 50. An engraver element keeps the number it was given, such as 130 or 77. The
// lower-case "din a3 2fach" leaves only Plotter A3, because the base-plate name is compared with
// regard to case.
TEST_F(UserLibraryTest, FixtureRowsFollowTheDesignerKind) {
    const FixtureCase cases[] = {
        {DesignerPlotterElement, "Plotter A4", "FullSize", 48, true, {{"Plotter A4", "FullSize", "48"}}},
        {DesignerPlotterElement,
         "",
         "DIN A3 2fach",
         48,
         true,
         {{"Plotter A3", "DIN A3 2fach", "48"},
          {"Plotter A4", "DIN A3 2fach", "48"},
          {"Plotter Basic", "DIN A3 2fach", "48"},
          {"Engraver A3", "DIN A3 2fach", "50"},
          {"Rizavura D3", "DIN A3 2fach", "50"},
          {"Engraver A4", "DIN A3 2fach", "50"},
          {"Engraver E4", "DIN A3 2fach", "50"},
          {"Engraver Basic", "DIN A3 2fach", "50"}}},
        {DesignerPlotterElement, "", "din a3 2fach", 48, false, {{"Plotter A3", "din a3 2fach", "48"}}},
        {DesignerEngraverElement,
         "",
         "DIN A3 4fach",
         130,
         false,
         {{"Engraver A3", "DIN A3 4fach", "130"},
          {"Rizavura D3", "DIN A3 4fach", "130"},
          {"Engraver A4", "DIN A3 4fach", "130"},
          {"Engraver E4", "DIN A3 4fach", "130"},
          {"Engraver Basic", "DIN A3 4fach", "130"}}},
        {DesignerEngraverElement,
         "",
         "DIN A3 1fach",
         77,
         true,
         {{"Engraver A3", "DIN A3 1fach", "77"}, {"Rizavura D3", "DIN A3 1fach", "77"}}},
        {DesignerSheet, "", "DIN A3 Sheet", 0, false, {{"Printer A3", "DIN A3 Sheet", "0"}}},
        {DesignerSheet, "", "DIN A4 Sheet", 0, false, {{"Printer A4", "DIN A4 Sheet", "0"}}},
        {DesignerEndless, "", "Endless", 0, false, {{"Printer Endless", "Endless", "0"}}},
    };
    int n = 0;
    for (const FixtureCase& c : cases) {
        // A fresh name for each case keeps the rows of earlier cases out of FixtureRows.
        const std::string element = "E" + std::to_string(++n);
        DesignerKind = c.designerKind;
        ASSERT_TRUE(
            InsertUserElement(c.deviceType, element, c.basePlateType, c.fixtureId, c.withEngraverRows));
        EXPECT_EQ(FixtureRows(element), c.rows) << element;
        EXPECT_EQ(Single(conUser, "SELECT Designed FROM Elements WHERE ElementName = ?", {element}), "-1");
    }
    EXPECT_TRUE(Boxes().empty());
}

// Adding and removing engraver rows on an element that exists already, as opposed to adding them
// while it is stored.
TEST_F(UserLibraryTest, EngraverRowsAreAddedOnceAndRemovedByDeviceClass) {
    DesignerKind = DesignerPlotterElement;
    ASSERT_TRUE(InsertUserElement("", "E", "DIN A3 2fach", 48, false));
    // This device is not among those that InsertEngraverEntries writes. It shows that adding
    // leaves existing rows alone and that deleting is not limited to the added ones.
    conUser.Execute("INSERT INTO FixtureIDs VALUES ('Engraver E2', 'DIN A3 2fach', 'E', 50)");
    Database::InsertEngraverEntries("E", "DIN A3 2fach", 48);
    // Three plotter rows, the row inserted by hand and five added engraver rows make nine.
    EXPECT_EQ(FixtureRows("E").size(), 9u);
    Database::DeleteEngraverEntries("E");
    // Rizavura D3 and Engraver E2 are gone too, so the rows are chosen by the class of the device
    // and not by a shared name prefix or by the list of added devices.
    EXPECT_EQ(FixtureRows("E"), (TextRows{{"Plotter A3", "DIN A3 2fach", "48"},
                                          {"Plotter A4", "DIN A3 2fach", "48"},
                                          {"Plotter Basic", "DIN A3 2fach", "48"}}));
    // On "DIN A3 1fach" two devices qualify and the given fixture number is stored as it is,
    // unlike on "DIN A3 2fach", where 48 turns into 50.
    Database::InsertEngraverEntries("E", "DIN A3 1fach", 999);
    EXPECT_EQ(Single(conUser, "SELECT group_concat(DeviceType || ':' || FixtureID) FROM FixtureIDs"
                              " WHERE ElementName = 'E' AND DeviceType NOT LIKE 'Plotter%'"),
              "Engraver A3:999,Rizavura D3:999");
}

TEST_F(UserLibraryTest, EngravingParameterStoresMaterialAndDepth) {
    struct DepthCase {
        int32_t material;
        const char* depth;
        const char* storedMaterial;
        const char* storedDepth;
    };
    const DepthCase cases[] = {
        {0, "1.5", "material00", "15"},
        {3, "0.25", "material03", "2"},
        {12, " 2 ", "material12", "20"},
        {123, "0.35", "material123", "4"},
    };
    int n = 0;
    for (const DepthCase& c : cases) {
        const std::string element = "E" + std::to_string(++n);
        ASSERT_TRUE(InsertUserElement("Engraver A3", element, "FullSize", 0, false));
        ASSERT_TRUE(Database::InsertUserEngravingParameter(element, c.material, c.depth));
        EXPECT_EQ(Rows(conUser,
                       "SELECT EngravingMaterial, ToolType, ImmersionDepth, FrameImmersionDepth"
                       " FROM EngravingParameter WHERE ElementName = ?",
                       {element}),
                  (TextRows{{c.storedMaterial, "<null>", "0", c.storedDepth}}))
            << c.depth;
    }
    // A depth that is no number must end in false, an error box and no row, not in a stored zero.
    ASSERT_TRUE(InsertUserElement("Engraver A3", "Bad", "FullSize", 0, false));
    EXPECT_FALSE(Database::InsertUserEngravingParameter("Bad", 1, "abc"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.InsertUserEngravingParameter"));
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM EngravingParameter WHERE ElementName = 'Bad'"), "0");
}

// An element A with labels A\A, A1\A and Top\A, components, settings rows and engraving parameters.
class StoredElementTest : public UserLibraryTest {
protected:
    // DesignerKind is set first because InsertUserElement chooses the fixture rows by it. The rows
    // below then spread over the tables that a rename or delete has to cover.
    void SetUp() override {
        UserLibraryTest::SetUp();
        DesignerKind = DesignerEngraverElement;
        ASSERT_TRUE(InsertUserElement("", "A", "DIN A3 1fach", 50, false));
        ASSERT_TRUE(Database::InsertUserEngravingParameter("A", 1, "1"));
        // Three forms of label name: the element's own name before the backslash, that name with a
        // section number, and an unrelated name. Renaming treats the first one differently from
        // the other two.
        for (const char* label : {"A\\A", "A1\\A", "Top\\A"})
            ASSERT_TRUE(Database::InsertUserLabel("A", Group(label), true));
        // A second placement of the same label; false keeps the call from creating the Labels row
        // again.
        ASSERT_TRUE(Database::InsertUserLabel("A", Group("Top\\A", 50000, 2000), false));
        LabelLayout layout;
        layout.LabelName = "Top\\A";
        layout.HasMarkings = layout.HasShapes = layout.HasSeparators = layout.HasDrillings = FlagTrue;
        layout.HasRadialMarkings = FlagTrue;
        layout.LabelWidth = 1000;
        // One entry of each component kind, so that the component tables take part in the
        // comparisons too.
        layout.Markings = layout.Shapes = layout.Separators = layout.Drillings = {LayoutComponent{}};
        layout.RadialMarkings = {LayoutRadialMarking{}};
        ASSERT_TRUE(Database::InsertLabelComponents(layout));
        ASSERT_TRUE(Database::InsertDrillings(layout));
        // A strip section stored without a placement still belongs to the element.
        conUser.Execute("INSERT INTO Labels (LabelName, LabelType) VALUES ('A2\\A', 'Strip')");
        // The settings tables refer to the element by its name, by a label name or, as
        // StartOffsets does, by both. They are filled directly because no call in this setup
        // writes them.
        conUser.Execute("INSERT INTO MarkingDefaults (LabelName, Lines) VALUES ('Top\\A', 2)");
        conUser.Execute("INSERT INTO ScaleFactors VALUES ('Top\\A', 1001, 1002, 1003, 1004)");
        conUser.Execute("INSERT INTO StartOffsets VALUES ('A', 'Top\\A', 1000, 2000, 5, 6)");
        conUser.Execute(
            "INSERT INTO PrintSettings (ElementName, LeftDistance, PrintMode, PrintStyle, ScaleFactor)"
            " VALUES ('A', 1, 2, 3, 1000)");
        // Another element whose rows must stay.
        ASSERT_TRUE(InsertUserElement("", "Other", "DIN A3 1fach", 50, false));
        // The label name starts with A but belongs to Other, since the owner stands behind the
        // backslash. Code that matched the front of the name would change this row by mistake.
        ASSERT_TRUE(Database::InsertUserLabel("Other", Group("A\\Other"), true));
    }

    // Every row of the user file that names the element or one of its labels.
    static TextRows RowsOf(const std::string& element) {
        // For A this gives %\A, which matches Top\A and A1\A but not A\Other.
        const std::string pattern = "%\\" + element;
        TextRows all;
        const Db::Params byElement{element};
        const Db::Params byLabel{pattern};
        // The two values are bound by position: ?1 is the element and ?2 the label pattern. These
        // statements thus also find rows in which only one of the two names fits.
        const Db::Params byBoth{element, pattern};
        // The pairs point at the parameter lists above, which have to live until the loop below is
        // done.
        const std::pair<const char*, const Db::Params*> queries[] = {
            {"SELECT 'Elements', ElementName FROM Elements WHERE ElementName = ?", &byElement},
            {"SELECT 'FixtureIDs', DeviceType FROM FixtureIDs WHERE ElementName = ?", &byElement},
            {"SELECT 'EngravingParameter', EngravingMaterial FROM EngravingParameter WHERE ElementName = ?",
             &byElement},
            {"SELECT 'PrintSettings', LeftDistance FROM PrintSettings WHERE ElementName = ?", &byElement},
            {"SELECT 'StartOffsets', LabelName FROM StartOffsets WHERE ElementName = ?1 OR LabelName LIKE ?2",
             &byBoth},
            {"SELECT 'ElementLabels', LabelName FROM ElementLabels WHERE ElementName = ?1 OR LabelName LIKE "
             "?2",
             &byBoth},
            {"SELECT 'Labels', LabelName FROM Labels WHERE LabelName LIKE ?", &byLabel},
            {"SELECT 'Markings', LabelName FROM Markings WHERE LabelName LIKE ?", &byLabel},
            {"SELECT 'RadialMarkings', LabelName FROM RadialMarkings WHERE LabelName LIKE ?", &byLabel},
            {"SELECT 'Shapes', LabelName FROM Shapes WHERE LabelName LIKE ?", &byLabel},
            {"SELECT 'Separators', LabelName FROM Separators WHERE LabelName LIKE ?", &byLabel},
            {"SELECT 'Drillings', LabelName FROM Drillings WHERE LabelName LIKE ?", &byLabel},
            {"SELECT 'MarkingDefaults', LabelName FROM MarkingDefaults WHERE LabelName LIKE ?", &byLabel},
            {"SELECT 'ScaleFactors', LabelName FROM ScaleFactors WHERE LabelName LIKE ?", &byLabel},
        };
        // Sorting by the second column makes the result independent of the storage order, so two
        // calls can be compared directly. The first column tells which table a row came from.
        for (const auto& [sql, params] : queries)
            for (auto& row : Rows(conUser, std::string(sql) + " ORDER BY 2", *params))
                all.push_back(row);
        return all;
    }
};

TEST_F(StoredElementTest, RenamingCarriesTheLabelsAndSettingsAlong) {
    const TextRows before = RowsOf("A");
    // The new name comes first, the old one second.
    EXPECT_TRUE(Database::UpdateUserElementName("B", "A"));
    EXPECT_TRUE(RowsOf("A").empty());
    // The part behind the backslash changes in each label, while the part before it changes only
    // if it equals the old element name as a whole. So A\A becomes B\B, but A1\A becomes A1\B and
    // not B1\B.
    EXPECT_EQ(Rows(conUser, "SELECT LabelName FROM Labels WHERE LabelName LIKE '%\\B' ORDER BY 1"),
              (TextRows{{"A1\\B"}, {"A2\\B"}, {"B\\B"}, {"Top\\B"}}));
    // With no row left under A, an equal count under B shows that nothing was lost or doubled on
    // the way.
    EXPECT_EQ(RowsOf("B").size(), before.size());
    EXPECT_EQ(Single(conUser, "SELECT LabelName FROM ScaleFactors"), "Top\\B");
    EXPECT_EQ(Single(conUser, "SELECT ElementName || ' ' || LabelName FROM StartOffsets"), "B Top\\B");
    EXPECT_EQ(Single(conUser, "SELECT ElementName FROM PrintSettings"), "B");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Labels WHERE LabelName = 'A\\Other'"), "1");

    const TextRows renamed = UserSnapshot();
    EXPECT_TRUE(Database::UpdateUserElementName("B", "B")) << "equal names are no failure";
    // Renaming to the same name succeeds without a write; it must not run into a clash with
    // itself.
    EXPECT_EQ(UserSnapshot(), renamed);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StoredElementTest, ARenameThatFailsMidwayLeavesTheFileAsItWas) {
    // The element row can be renamed, but one of its labels clashes with an existing name.
    conUser.Execute("INSERT INTO Labels (LabelName, LabelType) VALUES ('Top\\B', 'Tag')");
    const TextRows before = UserSnapshot();
    // Top\A would have to become Top\B, which is taken. The element row and the labels renamed up
    // to then must return to their old names, so the rename has to be one transaction.
    EXPECT_FALSE(Database::UpdateUserElementName("B", "A"));
    EXPECT_EQ(UserSnapshot(), before);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.UpdateUserElementName"));
}

// Rows are tied to the element by name, so anything left behind would attach itself to a new
// element called A. That includes the section A2\A, which no placement leads to.
TEST_F(StoredElementTest, DeletingLeavesNoRowForALaterElementOfTheSameName) {
    const TextRows other = RowsOf("Other");
    ASSERT_TRUE(Database::DeleteUserElement("A"));
    EXPECT_EQ(RowsOf("A"), TextRows{});
    EXPECT_EQ(RowsOf("Other"), other);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StoredElementTest, ADeleteThatFailsMidwayLeavesTheFileAsItWas) {
    // A row trigger fires only if there is a row to delete, which is the PrintSettings row from
    // SetUp.
    conUser.Execute("CREATE TRIGGER NoPrintSettingsDelete BEFORE DELETE ON PrintSettings"
                    " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The snapshot covers the whole file, so a partial delete in any table it reads would show.
    const TextRows before = UserSnapshot();
    EXPECT_FALSE(Database::DeleteUserElement("A"));
    EXPECT_EQ(UserSnapshot(), before);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.DeleteUserElement"));
}

// DeleteUserElement has to join a transaction that is already open. If it committed on its own,
// the rollback below could not bring the rows back.
TEST_F(StoredElementTest, DeletesInsideACallersTransactionRollBackWithIt) {
    const TextRows before = UserSnapshot();
    conUser.BeginTrans();
    ASSERT_TRUE(Database::DeleteUserElement("A"));
    conUser.RollbackTrans();
    EXPECT_EQ(UserSnapshot(), before);
}

} // namespace
