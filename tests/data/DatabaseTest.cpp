/*
 * Checks the basic single-value lookups, the range lookup and the saving of options against two
 * small SQLite files made for each test. The typed lookups run the same query and differ in how
 * they convert the first value; when they cannot, they return an empty result and set a flag
 * without showing a message. GetRange, in contrast, shows a message on a real failure. Dialogs are
 * scripted, so the tests can count what the user would have seen.
 */
#include "data/Database.h"

#include "data/DataState.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>

namespace {

// Value has no declared type, so SQLite keeps each entry as written: number, text or Null.
// 2147483648 is one more than a 32-bit integer can hold, and '7' is a number stored as text. Topic
// ignores case.
constexpr const char* Catalogue = R"sql(
CREATE TABLE Lookup (Id INTEGER PRIMARY KEY, Value);
INSERT INTO Lookup VALUES (1, 2.5), (2, 3.5), (3, NULL), (4, ''), (5, 'abc'), (6, 12), (7, -1), (8, 0),
  (9, 2147483648), (10, '7'), (11, -2.5);
CREATE TABLE Ranges (Topic TEXT COLLATE NOCASE PRIMARY KEY, Min INTEGER, Max INTEGER, Step INTEGER);
INSERT INTO Ranges VALUES ('PenSpeed', 1, 40, 1), ('Radius', NULL, 10, 1);
)sql";

constexpr const char* User = R"sql(
CREATE TABLE Options (Option02 BOOLEAN NOT NULL DEFAULT 0, Option13 INTEGER NOT NULL DEFAULT 0);
INSERT INTO Options VALUES (0, 3);
)sql";

// The files are written before the global connections open them, and the connections are closed in
// TearDown, while the folder member still exists. The catalogue is opened read-only and the user
// file for writing.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::RunSql(folder.Path() / "Norvane.mdb", Catalogue);
        TestDb::RunSql(folder.Path() / "User.mdb", User);
        conDatabase.Open(folder.Path() / "Norvane.mdb", Db::OpenMode::ReadOnly);
        conUser.Open(folder.Path() / "User.mdb", Db::OpenMode::ReadWrite);
    }
    void TearDown() override {
        // Two tests close this connection themselves, so Close must accept one that is already
        // closed.
        conDatabase.Close();
        conUser.Close();
    }

    TestDb::ScratchFolder folder;
    Dialogs::ScriptedDialogs dialogs;
};

// One row of Lookup read by all four lookups. The failed flags list the lookups that report a failure.
struct LookupCase {
    int64_t id;
    bool boolean;
    double real;
    int32_t whole;
    const char* text;
    // There is no such flag for the text lookup, which is expected to succeed in all cases.
    bool booleanFails, realFails, wholeFails;
};

TEST_F(DatabaseTest, TypedLookupsConvertTheFirstValueOrGiveTheEmptyResult) {
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Null fails
    // as a boolean or a real but is a plain 0 as a whole number. 2147483648 overflows the whole
    // number alone. Id 99 has no row, which is empty but no failure.
    const LookupCase cases[] = {
        {1, true, 2.5, 2, "2.5", false, false, false},
        {2, true, 3.5, 4, "3.5", false, false, false},
        {11, true, -2.5, -2, "-2.5", false, false, false},
        {3, false, 0, 0, "", true, true, false},
        {4, false, 0, 0, "", true, true, true},
        {5, false, 0, 0, "abc", true, true, true},
        {6, true, 12, 12, "12", false, false, false},
        {7, true, -1, -1, "-1", false, false, false},
        {8, false, 0, 0, "0", false, false, false},
        {9, true, 2147483648.0, 0, "2147483648", false, false, true},
        {10, true, 7, 7, "7", false, false, false},
        {99, false, 0, 0, "", false, false, false},
    };
    for (const auto& c : cases) {
        const Database::Condition where{"Id = ?", {c.id}};
        // Shared by the four lookups and not reset between them, so each must also clear it on
        // success. For id 3 the real lookup leaves it true and the whole number lookup has to set
        // it back to false.
        bool failed = false;
        EXPECT_EQ(Database::GetBooleanValue(conDatabase, "Lookup", "Value", where, &failed), c.boolean)
            << c.id;
        EXPECT_EQ(failed, c.booleanFails) << c.id;
        EXPECT_EQ(Database::GetDoubleValue(conDatabase, "Lookup", "Value", where, &failed), c.real) << c.id;
        EXPECT_EQ(failed, c.realFails) << c.id;
        EXPECT_EQ(Database::GetLongValue(conDatabase, "Lookup", "Value", where, &failed), c.whole) << c.id;
        EXPECT_EQ(failed, c.wholeFails) << c.id;
        EXPECT_EQ(Database::GetStringValue(conDatabase, "Lookup", "Value", where, &failed), c.text) << c.id;
        EXPECT_FALSE(failed) << c.id;
    }
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
}

TEST_F(DatabaseTest, ALookupThatCannotRunIsSilentAndSaysSo) {
    bool failed = false;
    // Three reasons why a query cannot run: a missing table, a missing column and a closed
    // connection. Each gives the empty value of its type, so the flag alone tells it from a real
    // empty value.
    EXPECT_EQ(Database::GetStringValue(conUser, "DBUpdate", "Version", {}, &failed), "");
    EXPECT_TRUE(failed);
    EXPECT_EQ(Database::GetLongValue(conDatabase, "Lookup", "NoSuchColumn", {}, &failed), 0);
    EXPECT_TRUE(failed);
    conDatabase.Close();
    EXPECT_FALSE(Database::GetBooleanValue(conDatabase, "Lookup", "Value", {}, &failed));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
}

TEST_F(DatabaseTest, FieldsMayBeExpressionsAndConditionValuesAreBound) {
    EXPECT_EQ(Database::GetLongValue(conDatabase, "Lookup", "MAX(Id) AS LastId"), 11);
    // The values fill the question marks in order; the rows with 12 and -1 match.
    EXPECT_EQ(Database::GetLongValue(conDatabase, "Lookup", "COUNT(Id) AS Rows",
                                     {"Value = ? OR Value = ?", {12, -1}}),
              2);
    // Bound as one text, the value matches no row. Pasted into the SQL, it would make the
    // condition true for all eleven rows.
    EXPECT_EQ(Database::GetLongValue(conDatabase, "Lookup", "COUNT(Id)", {"Value = ?", {"1 OR 1=1"}}), 0);
}

TEST_F(DatabaseTest, GetRangeReadsARowAndReportsOnlyRealFailures) {
    int32_t minimum = -1, maximum = -1, step = -1;
    // The stored topic is "PenSpeed"; the lookup finds it whatever the case.
    EXPECT_TRUE(Database::GetRange("penspeed", minimum, maximum, step));
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 40);
    EXPECT_EQ(step, 1);

    EXPECT_FALSE(Database::GetRange("FontWidth", minimum, maximum, step));
    // The outputs held 1, 40 and 1, so a sum of 0 shows that a missing topic clears them.
    EXPECT_EQ(minimum + maximum + step, 0);
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());

    // Radius has a row, but its Null minimum cannot be read as a number. That is a failure with a
    // message, and the outputs are cleared from -1 to 0.
    minimum = maximum = step = -1;
    EXPECT_FALSE(Database::GetRange("Radius", minimum, maximum, step));
    EXPECT_EQ(minimum + maximum + step, 0);
    conDatabase.Close();
    EXPECT_FALSE(Database::GetRange("PenSpeed", minimum, maximum, step));
    // One message for the Null and one for the closed connection; the missing topic added none.
    EXPECT_EQ(dialogs.messageBox->Asked().size(), 2u);
}

TEST_F(DatabaseTest, SaveOptionWritesEveryRowAndChangesNothingOnAReadOnlyFile) {
    EXPECT_TRUE(Database::SaveOption("Options", "Option02", true));
    // True is stored as -1, not 1, so code that reads the column as a number should test for
    // nonzero.
    EXPECT_EQ(Database::GetLongValue(conUser, "Options", "Option02"), -1);
    EXPECT_TRUE(Database::GetBooleanValue(conUser, "Options", "Option02"));

    conUser.Close();
    // Reopened read-only so that the writes must fail. Both return false without a message, and
    // Option13 keeps the 3 it was created with.
    conUser.Open(folder.Path() / "User.mdb", Db::OpenMode::ReadOnly);
    EXPECT_FALSE(Database::SaveOption("Options", "Option13", 63));
    EXPECT_FALSE(Database::SaveOption("Options", "NoSuchOption", 1));
    EXPECT_EQ(Database::GetLongValue(conUser, "Options", "Option13"), 3);
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
}

} // namespace
