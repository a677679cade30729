/*
 * Checks how a user element is moved from the user file (conUser) into the catalogue (conDatabase)
 * with its fixtures, labels, components and engraving parameters. SetUp stores one element, and
 * each test calls TransferUserElement and then reads both databases. The tests pin an order of
 * work: name clashes are refused first, the copy then runs as one catalogue transaction, and the
 * user rows are deleted after its commit. Each TransferResult value checked here therefore tells
 * how far the move came. DesignerKind is shared state that decides both which fixture rows are
 * stored and whether engraving parameters are copied.
 */
#include "data/DatabaseTransfer.h"

#include "data/DataState.h"
#include "data/DatabaseLayouts.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

using Database::TransferResult;

// A user element U of the plotter designer with engraver rows: eight fixture rows on "DIN A3 2fach",
// the label T\U placed three times with a marking and a radial marking, and engraving parameters.
class TransferTest : public UserLibraryTest {
protected:
    // DesignerKind has to be set before InsertUserElement, which picks the device rows by it:
    // three plotter rows with fixture 48 and, because of the last argument, five engraver rows
    // with fixture 50.
    void SetUp() override {
        UserLibraryTest::SetUp();
        DesignerKind = DesignerPlotterElement;
        ASSERT_TRUE(Database::InsertUserElement("", "U", "DIN A3 2fach", 48, true));
        ASSERT_TRUE(Database::InsertUserEngravingParameter("U", 2, "0.5"));
        LabelGroupParameter group;
        group.LabelName = "T\\U";
        group.LabelType = "Tag";
        group.Width = 20000;
        group.Radius = 2000;
        group.Rotation = 900;
        // The last argument is true for the first placement alone, which also creates the Labels
        // row. The other two add placements to that row, as a second creation would be refused as
        // a duplicate.
        for (int32_t left : {0, 25000, 50000}) {
            group.Left = left;
            ASSERT_TRUE(Database::InsertUserLabel("U", group, left == 0));
        }
        LabelLayout layout;
        layout.LabelName = "T\\U";
        layout.LabelWidth = 2000;
        layout.HasMarkings = layout.HasRadialMarkings = FlagTrue;
        layout.Markings = {LayoutComponent{}};
        layout.RadialMarkings = {LayoutRadialMarking{}};
        ASSERT_TRUE(Database::InsertLabelComponents(layout));
    }

    // The first column names the table, so a failed comparison shows where a row was left. Labels
    // are found by their ending: for U the pattern matches T\U, since a backslash has no special
    // meaning in a SQLite LIKE without ESCAPE.
    static TextRows CatalogueRowsOf(const std::string& element) {
        TextRows all;
        for (const char* sql :
             {"SELECT 'Elements', ElementName FROM Elements WHERE ElementName = ?",
              "SELECT 'FixtureIDs', DeviceType FROM FixtureIDs WHERE ElementName = ?",
              "SELECT 'EngravingParameter', ElementName FROM EngravingParameter WHERE ElementName = ?",
              "SELECT 'ElementLabels', LabelName FROM ElementLabels WHERE ElementName = ?",
              "SELECT 'Labels', LabelName FROM Labels WHERE LabelName LIKE '%\\' || ?",
              "SELECT 'Markings', LabelName FROM Markings WHERE LabelName LIKE '%\\' || ?"})
            for (auto& row : Rows(conDatabase, sql, {element}))
                all.push_back(row);
        return all;
    }
};

TEST_F(TransferTest, TheElementMovesIntoTheCatalogue) {
    // The eight fixture rows were stored under the plotter kind and stay as they are. The switch
    // matters for the engraving parameters, which are copied under this kind and not under the
    // plotter kind.
    DesignerKind = DesignerEngraverElement;
    ASSERT_EQ(Database::TransferUserElement("U", "DIN A3 2fach", "Orvalo Marking"),
              TransferResult::Transferred);
    // The date is compared inside SQL and yields 1, so the expected row holds no calendar day.
    EXPECT_EQ(Rows(conDatabase,
                   "SELECT GrpM, Grp1, Grp5, Orientation, Message, Use, Created = date('now', 'localtime')"
                   " FROM Elements WHERE ElementName = 'U'"),
              (TextRows{{"Orvalo Marking", "<null>", "<null>", "2", "0", "-1", "1"}}));
    // DISTINCT collapses the eight rows: every device type of the element must have received the
    // same catalogue base-plate name.
    EXPECT_EQ(Rows(conDatabase, "SELECT DISTINCT BasePlateName FROM FixtureIDs WHERE ElementName = 'U'"),
              (TextRows{{"Designer A3 2-slot"}}));
    EXPECT_EQ(Single(conDatabase, "SELECT group_concat(FixtureID) FROM FixtureIDs WHERE ElementName = 'U'"),
              "48,48,48,50,50,50,50,50");
    // The depth 0.5 was stored in tenths, hence 5.
    EXPECT_EQ(Rows(conDatabase, "SELECT * FROM EngravingParameter WHERE ElementName = 'U'"),
              (TextRows{{"U", "material02", "<null>", "0", "5"}}));
    EXPECT_EQ(Rows(conDatabase, "SELECT Width, Radius, Rotation FROM Labels WHERE LabelName = 'T\\U'"),
              (TextRows{{"20000", "2000", "900"}}));
    EXPECT_EQ(Single(conDatabase, "SELECT COUNT(*) FROM ElementLabels WHERE ElementName = 'U'"), "3");
    EXPECT_EQ(Single(conDatabase, "SELECT COUNT(*) FROM Markings WHERE LabelName = 'T\\U'"), "1");
    // The centre 10000 is half of the label's width of 20000.
    EXPECT_EQ(Rows(conDatabase, "SELECT CenterX, DegreesBegin FROM RadialMarkings WHERE LabelName = 'T\\U'"),
              (TextRows{{"10000", "270"}}));
    // The user file held nothing but U, so whole-table counts of zero prove that its rows were
    // deleted after the copy.
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Labels"), "0");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Elements"), "0");
    EXPECT_FALSE(conDatabase.InTransaction());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(TransferTest, OtherDesignersTransferNoEngravingParameters) {
    DesignerKind = DesignerPlotterElement;
    ASSERT_EQ(Database::TransferUserElement("U", "DIN A3 2fach", "Orvalo Marking"),
              TransferResult::Transferred);
    EXPECT_EQ(Single(conDatabase, "SELECT COUNT(*) FROM EngravingParameter WHERE ElementName = 'U'"), "0");
}

TEST_F(TransferTest, AnElementOrLabelTheCatalogueHoldsIsRefusedBeforeAnyWrite) {
    // Taken before the renames below, which are undone by the end of the test, so the final
    // comparison covers the complete user file.
    const TextRows user = UserSnapshot();
    conUser.Execute("UPDATE Elements SET ElementName = 'KT 10x5 tag'");
    EXPECT_EQ(Database::TransferUserElement("KT 10x5 tag", "DIN A3 2fach", "Orvalo Marking"),
              TransferResult::NameClash);
    conUser.Execute("UPDATE Elements SET ElementName = 'U'");
    // The element name is free again here, so this refusal can come from the label name alone.
    conUser.Execute("UPDATE Labels SET LabelName = 'KT 10x5'");
    EXPECT_EQ(Database::TransferUserElement("U", "DIN A3 2fach", "Orvalo Marking"),
              TransferResult::NameClash);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "The catalogue holds \"Elements\" \"KT 10x5 tag\" already.");
    EXPECT_EQ(Boxes()[1].text, "The catalogue holds \"Labels\" \"KT 10x5\" already.");
    EXPECT_TRUE(CatalogueRowsOf("U").empty());
    // These two are the catalogue's own placements of that label. Had the three placements of U
    // been copied, the count would be 5.
    EXPECT_EQ(Single(conDatabase, "SELECT COUNT(*) FROM ElementLabels WHERE LabelName = 'KT 10x5'"), "2");
    conUser.Execute("UPDATE Labels SET LabelName = 'T\\U'");
    EXPECT_EQ(UserSnapshot(), user);
}

TEST_F(TransferTest, ADeviceTypeWithoutADesignerBasePlateRollsEverythingBack) {
    // A ninth fixture row whose device type has no designer base plate. One such row makes the
    // whole transfer fail, although the other eight can be translated.
    conUser.Execute("INSERT INTO FixtureIDs VALUES ('Engraver E2', 'DIN A3 2fach', 'U', 50)");
    const TextRows user = UserSnapshot();
    EXPECT_EQ(Database::TransferUserElement("U", "DIN A3 2fach", "Orvalo Marking"),
              TransferResult::CopyFailed);
    EXPECT_TRUE(CatalogueRowsOf("U").empty());
    EXPECT_FALSE(conDatabase.InTransaction());
    EXPECT_EQ(UserSnapshot(), user);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.TransferElement"));
}

TEST_F(TransferTest, AFailingComponentCopyRollsEverythingBack) {
    // The trigger lets the copy start and stops it at the radial markings, so rows written earlier
    // in the same transaction have to disappear again.
    conDatabase.Execute(
        "CREATE TRIGGER NoRadials BEFORE INSERT ON RadialMarkings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(Database::TransferUserElement("U", "DIN A3 2fach", "Orvalo Marking"),
              TransferResult::CopyFailed);
    EXPECT_TRUE(CatalogueRowsOf("U").empty());
    ASSERT_EQ(Boxes().size(), 1u);
    // The title names the component step, which tells this failure from one reported under
    // Database.TransferElement.
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.TransferComponents"));
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Elements WHERE ElementName = 'U'"), "1");
}

TEST_F(TransferTest, AFailingDeleteAfterTheCommitLeavesTheElementInBothFiles) {
    // The trigger sits in the user file, so the copy into the catalogue succeeds and only the
    // later delete is refused.
    conUser.Execute(
        "CREATE TRIGGER KeepElements BEFORE DELETE ON Elements BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // DeleteFailed means that the catalogue copy is already committed and stays. With the delete
    // coming last, a failure leaves the element twice rather than not at all.
    EXPECT_EQ(Database::TransferUserElement("U", "DIN A3 2fach", "Orvalo Marking"),
              TransferResult::DeleteFailed);
    EXPECT_EQ(Single(conDatabase, "SELECT COUNT(*) FROM Elements WHERE ElementName = 'U'"), "1");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Elements WHERE ElementName = 'U'"), "1");
    EXPECT_FALSE(conDatabase.InTransaction());
}

} // namespace
