/*
 * Brings a user file of an old release up to date with DBUpdate::UpdateDatabase and checks the
 * version, tables, values and boxes that result. SetUp writes the file from OldUserFile; Update
 * changes it with extra SQL, opens it as conUser and runs the update, after which the tests query
 * conUser. The version stored in the DBUpdate table decides where the update starts and tells
 * afterwards how far it came. A failing step must leave that version at the last completed step
 * and show one box.
 */
#include "data/DBUpdate.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "platform/db/DbError.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A user file as release 5.0 wrote it: IsCircular instead of FrameType, the first ScaleFactors, and
// none of the tables the later releases added.
constexpr const char* OldUserFile = R"sql(
CREATE TABLE Elements (ElementName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, Usr0 TEXT, Usr1 TEXT,
  Designed BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE Labels (LabelName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, LabelType TEXT, Width INTEGER,
  Height INTEGER, IsCircular BOOLEAN);
CREATE TABLE Shapes (LabelName TEXT NOT NULL COLLATE NOCASE REFERENCES Labels (LabelName)
  ON UPDATE CASCADE ON DELETE CASCADE, ShapeNo INTEGER, IsCircular BOOLEAN);
CREATE TABLE Drillings (LabelName TEXT NOT NULL COLLATE NOCASE REFERENCES Labels (LabelName)
  ON UPDATE CASCADE ON DELETE CASCADE, DrillingNo INTEGER, IsCircular BOOLEAN);
CREATE TABLE ScaleFactors (LabelName TEXT, FactorX DOUBLE, FactorY DOUBLE);
CREATE TABLE DBUpdate (Version TEXT);
CREATE TABLE Options (Option01 BOOLEAN NOT NULL DEFAULT 0, Option06 BOOLEAN NOT NULL DEFAULT 0);
INSERT INTO Elements VALUES ('E1', NULL, NULL, -1);
INSERT INTO Labels VALUES ('Round\E1', 'Tag', 10000, 10000, -1), ('Square\E1', 'Tag', 8000, 6000, 0);
INSERT INTO Shapes VALUES ('Round\E1', 0, -1), ('Square\E1', 0, 0);
INSERT INTO Drillings VALUES ('Round\E1', 0, 0), ('Square\E1', 0, -1);
INSERT INTO ScaleFactors VALUES ('Round\E1', 1.01, 0.99);
INSERT INTO DBUpdate VALUES ('5.0.0000');
INSERT INTO Options VALUES (0, 0);
)sql";

// Some tests call TearDown and SetUp themselves to start again with a new old file, so both must
// bear being repeated within one test. The dialogs member is not renewed by this, and its list of
// boxes keeps growing.
class DBUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Box titles such as "Error in DbUpdate 5.0.0018" begin with this text, so it must be
        // there before the update runs.
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
        file = folder.Path() / "User.mdb";
        // On a repeated SetUp the previous file still exists, and its tables would make the CREATE
        // TABLE statements fail.
        std::filesystem::remove(file);
        TestDb::RunSql(file, OldUserFile);
    }
    void TearDown() override {
        // The connection has to let go of the file before a repeated SetUp removes it.
        conUser.Close();
        Others.Clear();
    }
    // The extra SQL is applied before conUser opens, so the update finds the changed file from its
    // first query on. The default adds nothing.
    void Update(const char* extraSql = "") {
        TestDb::RunSql(file, extraSql);
        conUser.Open(file, Db::OpenMode::ReadWrite);
        DBUpdate::UpdateDatabase();
    }
    std::string Version() { return Database::GetStringValue(conUser, "DBUpdate", "Version"); }
    bool HasTable(const char* name) {
        return !conUser.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {name})
                    .Empty();
    }
    // The titles of the boxes shown from the first'th on.
    std::vector<std::string> Titles(std::size_t first = 0) {
        std::vector<std::string> titles;
        const auto& asked = dialogs.messageBox->Asked();
        for (std::size_t i = first; i < asked.size(); ++i)
            titles.push_back(asked[i].title);
        return titles;
    }

    TestDb::ScratchFolder folder;
    std::filesystem::path file;
    Dialogs::ScriptedDialogs dialogs;
};

TEST_F(DBUpdateTest, AFileAtTheFirstVersionPassesEveryStepInOneStart) {
    Update();
    EXPECT_EQ(Version(), DBUpdate::CurrentVersion);
    EXPECT_TRUE(Titles().empty());
    for (const char* table : {"EngravingParameter", "StartOffsets", "ScaleFactors", "RadialMarkings"})
        EXPECT_TRUE(HasTable(table)) << table;
    // The old file had one row here and FactorX as its second column. No rows and GrpFactorX in
    // that place show that the table is made anew and its old factors are not carried over.
    EXPECT_EQ(Database::GetLongValue(conUser, "ScaleFactors", "COUNT(*)"), 0);
    EXPECT_EQ(conUser.Query("SELECT * FROM ScaleFactors").FieldName(1), "GrpFactorX");
    for (const char* table : {"Labels", "Shapes", "Drillings"}) {
        // The order puts Round\E1 at index 0 and Square\E1 at index 1.
        const Db::Rowset rows = conUser.Query(std::string("SELECT * FROM ") + table + " ORDER BY LabelName");
        EXPECT_FALSE(rows.FieldIndex("IsCircular")) << table;
        ASSERT_EQ(rows.RecordCount(), 2u);
        // OldUserFile sets the drillings' flags the other way round from their labels: 0 for
        // Round\E1, -1 for Square\E1. The swapped expectation proves that each table's FrameType
        // comes from its own IsCircular and not from the label's.
        const bool drillings = std::string(table) == "Drillings";
        EXPECT_EQ(rows[0]["FrameType"].Integer(), drillings ? 0 : -1) << table;
        EXPECT_EQ(rows[1]["FrameType"].Integer(), drillings ? -1 : 0) << table;
    }
    // The old file holds 0 here, so the -1 was written by the update.
    EXPECT_EQ(Database::GetLongValue(conUser, "Options", "Option06"), -1);
    EXPECT_TRUE(conUser.Query("PRAGMA foreign_key_check").Empty());

    conUser.Execute("INSERT INTO RadialMarkings (LabelName, MarkingNo) VALUES ('Round\\E1', 0)");
    conUser.Execute(
        "INSERT INTO EngravingParameter (ElementName, EngravingMaterial) VALUES ('E1', 'material00')");
    // Renaming the label must carry through to the new RadialMarkings table, which shows that its
    // foreign key cascades on update.
    conUser.Execute("UPDATE Labels SET LabelName = 'Disc\\E1' WHERE LabelName = 'Round\\E1'");
    EXPECT_EQ(Database::GetStringValue(conUser, "RadialMarkings", "LabelName"), "Disc\\E1");
    // Deleting the element must take its engraving row along, so the foreign key of
    // EngravingParameter cascades on delete.
    conUser.Execute("DELETE FROM Elements");
    EXPECT_EQ(Database::GetLongValue(conUser, "EngravingParameter", "COUNT(*)"), 0);
    EXPECT_THROW(conUser.Execute("INSERT INTO RadialMarkings (LabelName, MarkingNo) VALUES (?, 0)",
                                 {std::string(101, 'x')}),
                 Db::Error);
}

// One way to make a chosen step fail, with the state the file must be left in.
struct FailingStep {
    const char* name;
    const char* setup; // brings the old file to the start version with the fault in place
    // The version of the last step that was completed, which stays in the file.
    const char* stuckAt;
    // Names the step that failed, so its version is later than stuckAt: without Drillings the file
    // stays at 5.0.0046 while the box names 5.0.0047.
    const char* boxTitle;
};

TEST_F(DBUpdateTest, AFailingStepRollsBackShowsItsBoxAndStopsTheUpdate) {
    const FailingStep cases[] = {
        {"ScaleFactors missing", "DROP TABLE ScaleFactors;", "5.0.0016", "Error in DbUpdate 5.0.0018"},
        {"FrameType already there", "ALTER TABLE Labels ADD COLUMN FrameType SMALLINT;", "5.0.0018",
         "Error in DbUpdate 5.0.0046"},
        {"Drillings missing", "DROP TABLE Drillings;", "5.0.0046", "Error in DbUpdate 5.0.0047"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs an unchanged old file, since the case before has moved its own to a
        // later version.
        TearDown();
        SetUp();
        // Boxes of earlier cases are still in the list; counting from here leaves just those of
        // this case.
        const std::size_t shown = dialogs.messageBox->Asked().size();
        Update(c.setup);
        EXPECT_EQ(Version(), c.stuckAt);
        EXPECT_EQ(Titles(shown), std::vector<std::string>{c.boxTitle});
        // A complete update makes this table, so its absence shows that the update did not run on
        // to its end after the failure.
        EXPECT_FALSE(HasTable("RadialMarkings"));
        // A transaction left open would keep the failed step's changes pending on the connection.
        EXPECT_FALSE(conUser.InTransaction());
    }
}

TEST_F(DBUpdateTest, TheShapesStepLeavesNothingWhenItsDrillingsPartFails) {
    Update("DROP TABLE Drillings;");
    // The step changes Shapes and Drillings together. Shapes still has its old column, so the part
    // that had already worked was undone with the rest.
    EXPECT_TRUE(conUser.Query("SELECT * FROM Shapes").FieldIndex("IsCircular"));
    EXPECT_FALSE(conUser.Query("SELECT * FROM Shapes").FieldIndex("FrameType"));
    // Labels belongs to the step before, 5.0.0046, whose result stays.
    EXPECT_TRUE(conUser.Query("SELECT * FROM Labels").FieldIndex("FrameType"));
}

// Only the current version gets the tables the update makes when it lacks them.
TEST_F(DBUpdateTest, AVersionThatStartsNoStepLeavesTheFileUntouched) {
    // The first two values are the starting version with a space before or after it. They start no
    // step, so the version is compared exactly, without trimming.
    for (const char* version : {" 5.0.0000", "5.0.0000 ", "5.3.0000", "5.2.0000"}) {
        TearDown();
        SetUp();
        Update((std::string("UPDATE DBUpdate SET Version = '") + version + "';").c_str());
        EXPECT_EQ(Version(), version);
        EXPECT_EQ(HasTable("EngravingParameter"), version == std::string(DBUpdate::CurrentVersion))
            << version;
    }
    TearDown();
    SetUp();
    // A file without the version table is passed over silently: no step runs and no box appears.
    Update("DROP TABLE DBUpdate;");
    EXPECT_FALSE(HasTable("EngravingParameter"));
    EXPECT_TRUE(Titles().empty());
}

} // namespace
