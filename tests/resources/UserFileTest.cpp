// The user file template at the current schema and the user file of release 5.0.0000.

#include "tests/resources/SqliteFile.h"
#include "tests/resources/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ResourcesTest;

namespace {

// Looks for the column name in the first part of each pair that TableColumns returns. The
// comparison is case-sensitive, unlike SQLite's own lookup of column names, so a column whose
// spelling changed only in case counts as absent.
bool HasColumn(const SqliteFile& file, const std::string& table, const std::string& column) {
    const auto columns = file.TableColumns(table);
    return std::any_of(columns.begin(), columns.end(), [&](const auto& c) { return c.first == column; });
}

// Gives the zero-based place of a column in the order TableColumns lists them, or -1 when it is
// absent, so a missing column can't pass for one at position 0.
int ColumnIndex(const SqliteFile& file, const std::string& table, const std::string& column) {
    const auto columns = file.TableColumns(table);
    const auto found =
        std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c.first == column; });
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

TEST(UserTemplate, IsAtTheCurrentVersionWithTheRowsTheProgramReads) {
    SqliteFile user(ProgramFile("User.mdb"));
    // Comparing the whole column with a one-element list also fails when DBUpdate holds a second
    // row.
    EXPECT_EQ(user.Column("SELECT Version FROM DBUpdate"), std::vector<std::string>{"5.2.0000"});
    // The next query reads Option06 without a WHERE clause, so its value is unambiguous only while
    // Options holds exactly one row.
    EXPECT_EQ(user.Long("SELECT COUNT(*) FROM Options"), 1);
    // The user file of release 5.0.0000 has 0 here, as the fixture test further down checks, so
    // the two files differ in this option as well as in their version.
    EXPECT_EQ(user.Long("SELECT Option06 FROM Options"), -1);
    EXPECT_EQ(user.Long("SELECT COUNT(*) FROM MarkingDefaults WHERE LabelName = 'HPGLFiles'"), 1);
}

TEST(UserTemplate, HasTheCurrentSchema) {
    SqliteFile user(ProgramFile("User.mdb"));
    // One column is checked per table. The list says nothing about the order of the columns or
    // about the full set of them.
    const std::pair<const char*, const char*> columns[] = {{"Elements", "Usr5"},
                                                           {"Labels", "FrameType"},
                                                           {"Shapes", "FrameType"},
                                                           {"Drillings", "FrameType"},
                                                           {"ElementLabels", "Top"},
                                                           {"Markings", "MarkingNo"},
                                                           {"Separators", "Bottom"},
                                                           {"FixtureIDs", "BasePlateType"},
                                                           {"EngravingParameter", "FrameImmersionDepth"},
                                                           {"StartOffsets", "TopOffset"},
                                                           {"ScaleFactors", "LblFactorY"},
                                                           {"RadialMarkings", "DegreesEnd"},
                                                           {"Options", "Option13"},
                                                           {"MarkingDefaults", "ImmersionSpeed"},
                                                           {"DeviceSettings", "Margins"},
                                                           {"PrintSettings", "PrintLastBold"}};
    for (const auto& [table, column] : columns) {
        // EXPECT instead of ASSERT lets the loop go on, so one run reports every missing column
        // with its table.
        EXPECT_TRUE(HasColumn(user, table, column)) << table << "." << column;
    }
    // IsCircular belongs to the old schema. The release 5.0.0000 file has it in these same three
    // tables and lacks FrameType there, the reverse of what the template must show.
    for (const char* table : {"Labels", "Shapes", "Drillings"}) {
        EXPECT_FALSE(HasColumn(user, table, "IsCircular")) << table;
    }
    // An exact count fails for an added column too, not just for a lost one.
    EXPECT_EQ(user.TableColumns("MarkingDefaults").size(), 18u);
    // Both index names must be found. With one of them gone or renamed the count drops to 1.
    EXPECT_EQ(
        user.Long("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'index' AND name IN ('PKStartOffset', "
                  "'PKScaleFactor')"),
        2);
}

// Statements that insert by position rely on these orders.
TEST(UserTemplate, LabelsOrderRotationAndRadiusUnlikeTheCatalogue) {
    SqliteFile user(ProgramFile("User.mdb"));
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // The two files hold these columns in swapped places: 9 and 10 here, 10 and 9 in the
    // catalogue. A row copied by position from one Labels table to the other would exchange
    // rotation and radius, and the column count would not give it away.
    EXPECT_EQ(ColumnIndex(user, "Labels", "Rotation"), 9);
    EXPECT_EQ(ColumnIndex(user, "Labels", "Radius"), 10);
    EXPECT_EQ(ColumnIndex(catalogue, "Labels", "Radius"), 9);
    EXPECT_EQ(ColumnIndex(catalogue, "Labels", "Rotation"), 10);
    // An INSERT without a column list must supply a value for each column, so a statement written
    // for 11 values is refused as soon as this number changes.
    EXPECT_EQ(catalogue.TableColumns("Elements").size(), 11u);
}

// Renaming or deleting an element or a label carries over to the rows that belong to it.
class UserRelations : public testing::Test {
protected:
    // The relation tests write, so they work on a copy and leave the template itself as it is. The
    // function is static because it runs in a member initializer, and it reads dir, which must be
    // constructed by then. copy_file throws when the target already exists.
    static std::filesystem::path CopyOfTemplate(const TempDir& dir) {
        const std::filesystem::path copy = dir.Path() / "User.mdb";
        std::filesystem::copy_file(ProgramFile("User.mdb"), copy);
        return copy;
    }

    // Gives one element and one label at least one row in each table that depends on them.
    // Elements and Labels come before the rows that name them, since a foreign key needs its
    // parent row. A failed ASSERT in SetUp keeps the test body from running on half the data.
    void SetUp() override {
        // In the raw string a backslash stands for itself, so Tag\Pump here is the same name as
        // Tag\\Pump in the ordinary literals of the tests. ElementLabels gets two rows that differ
        // only in their last value, 0 and 40000.
        ASSERT_EQ(user.Execute(R"sql(
            INSERT INTO Elements (ElementName, Designed) VALUES ('Pump', -1);
            INSERT INTO FixtureIDs VALUES ('Plotter A3', 'DIN A3 2fach', 'Pump', 48);
            INSERT INTO EngravingParameter VALUES ('Pump', 'material00', NULL, 3, 4);
            INSERT INTO Labels (LabelName, LabelType, FrameType) VALUES ('Tag\Pump', 'Tag', -1);
            INSERT INTO ElementLabels VALUES ('Pump', 'Tag\Pump', 0, 0), ('Pump', 'Tag\Pump', 0, 40000);
            INSERT INTO Markings VALUES ('Tag\Pump', 0, 0, 0, 1000, 1000);
            INSERT INTO RadialMarkings VALUES ('Tag\Pump', 0, 5000, 5000, 3000, 4000, 150, 30);
            INSERT INTO Shapes VALUES ('Tag\Pump', 0, 0, 0, 1000, 1000, -1);
            INSERT INTO Drillings VALUES ('Tag\Pump', 0, 0, 0, 1000, 1000, 0);
            INSERT INTO Separators VALUES ('Tag\Pump', 0, 0, 500, 1000, 500);
        )sql"),
                  0);
    }

    // The value is put between single quotes as it is, so it must not contain a quote itself. The
    // comparison follows the collation of the column.
    int64_t RowsOf(const std::string& table, const std::string& column, const std::string& value) {
        return user.Long("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = '" + value + "'");
    }

    // The order of these three members matters: file is copied into dir, and user opens file. They
    // are destroyed in reverse, so the database object goes before the folder object.
    TempDir dir;
    std::filesystem::path file{CopyOfTemplate(dir)};
    SqliteFile user{file, true};
};

TEST_F(UserRelations, RenamingAnElementOrLabelRenamesItsRows) {
    // The stored name is Pump, so the lower-case pump finds it only if ElementName compares
    // without regard to case. An UPDATE that matches nothing also returns 0; the counts below are
    // what show that the row was found.
    ASSERT_EQ(user.Execute("UPDATE Elements SET ElementName = 'Valve' WHERE ElementName = 'pump'"), 0);
    for (const char* table : {"FixtureIDs", "EngravingParameter", "ElementLabels"}) {
        // The std::string makes this a comparison of text, where two char pointers would compare
        // addresses. ElementLabels expects 2 because SetUp gives the element two label rows.
        EXPECT_EQ(RowsOf(table, "ElementName", "Valve"), table == std::string("ElementLabels") ? 2 : 1)
            << table;
    }
    // Renaming the element does not touch label names, so the label is still found under Tag\Pump.
    ASSERT_EQ(user.Execute("UPDATE Labels SET LabelName = 'Tag\\Valve' WHERE LabelName = 'Tag\\Pump'"), 0);
    for (const char* table :
         {"ElementLabels", "Markings", "RadialMarkings", "Shapes", "Drillings", "Separators"}) {
        // Zero rows under the old name would also result from a deletion. Only together with the
        // next check does it show that the rows moved to the new name.
        EXPECT_EQ(RowsOf(table, "LabelName", "Tag\\Pump"), 0) << table;
        EXPECT_GT(RowsOf(table, "LabelName", "Tag\\Valve"), 0) << table;
    }
}

TEST_F(UserRelations, DeletingAnElementOrLabelDeletesItsRows) {
    // The label goes first, while the element still exists, so the ElementLabels rows can only
    // have vanished through the label.
    ASSERT_EQ(user.Execute("DELETE FROM Labels WHERE LabelName = 'Tag\\Pump'"), 0);
    for (const char* table :
         {"ElementLabels", "Markings", "RadialMarkings", "Shapes", "Drillings", "Separators"}) {
        // The whole table can be counted because SetUp creates rows for a single label.
        EXPECT_EQ(user.Long(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    }
    // FixtureIDs and EngravingParameter name the element and no label, so it is this statement
    // that has to empty them.
    ASSERT_EQ(user.Execute("DELETE FROM Elements WHERE ElementName = 'Pump'"), 0);
    EXPECT_EQ(user.Long("SELECT COUNT(*) FROM FixtureIDs"), 0);
    EXPECT_EQ(user.Long("SELECT COUNT(*) FROM EngravingParameter"), 0);
}

TEST_F(UserRelations, ComponentsNeedTheirLabelAndLengthLimitsHold) {
    // Labels has no row Gone\Pump, so the foreign key must refuse the component.
    EXPECT_NE(user.Execute("INSERT INTO Markings VALUES ('Gone\\Pump', 0, 0, 0, 1, 1)"), 0);
    // Repeats the first ElementLabels row of SetUp in all four values. The second row there was
    // accepted because its last value differs.
    EXPECT_NE(user.Execute("INSERT INTO ElementLabels VALUES ('Pump', 'Tag\\Pump', 0, 0)"), 0);
    // The name is 101 characters long. It is entered in Labels first, so that a missing label is
    // not what makes RadialMarkings refuse it below.
    const std::string longName(101, 'L');
    ASSERT_EQ(user.Execute("INSERT INTO Labels (LabelName) VALUES ('" + longName + "')"), 0);
    EXPECT_NE(
        user.Execute("INSERT INTO RadialMarkings (LabelName, MarkingNo) VALUES ('" + longName + "', 0)"), 0);
    // StartOffsets accepts the same 101 characters that RadialMarkings refuses, so the limit is
    // not common to all tables.
    EXPECT_EQ(user.Execute("INSERT INTO StartOffsets VALUES ('Pump', '" + longName + "', 0, 0, 10, 20)"), 0);
}

// Release 5.0.0000 ------------------------------------------------------------------------------

TEST(UserFixture50, HasTheOldSchema) {
    SqliteFile old(UserFixture50());
    EXPECT_EQ(old.Column("SELECT Version FROM DBUpdate"), std::vector<std::string>{"5.0.0000"});
    for (const char* table : {"Labels", "Shapes", "Drillings"}) {
        EXPECT_FALSE(HasColumn(old, table, "FrameType")) << table;
        // Both values must occur in each of the three tables, so the fixture offers both kinds of
        // row. The parentheses around the expected vector keep the comma inside its braces from
        // splitting the macro's arguments.
        EXPECT_EQ(
            old.Column(std::string("SELECT DISTINCT IsCircular FROM ") + table + " ORDER BY IsCircular"),
            (std::vector<std::string>{"-1", "0"}))
            << table;
    }
    for (const char* table : {"EngravingParameter", "StartOffsets", "RadialMarkings"}) {
        // Searches by name alone, so an index or view of that name would count as well as a table.
        EXPECT_EQ(old.Long(std::string("SELECT COUNT(*) FROM sqlite_schema WHERE name = '") + table + "'"), 0)
            << table;
    }
    EXPECT_FALSE(HasColumn(old, "ScaleFactors", "GrpFactorX"));
    EXPECT_EQ(old.Long("SELECT COUNT(*) FROM ScaleFactors"), 1);
    EXPECT_EQ(old.Long("SELECT COUNT(*) FROM Options"), 1);
    // The template at the current version has -1 for the same option.
    EXPECT_EQ(old.Long("SELECT Option06 FROM Options"), 0);
}

// The relations the update adds refer to the primary keys of these two tables.
TEST(UserFixture50, ElementsAndLabelsHavePrimaryKeys) {
    SqliteFile old(UserFixture50());
    EXPECT_EQ(old.Column("SELECT name FROM pragma_table_info('Elements') WHERE pk = 1"),
              std::vector<std::string>{"ElementName"});
    EXPECT_EQ(old.Column("SELECT name FROM pragma_table_info('Labels') WHERE pk = 1"),
              std::vector<std::string>{"LabelName"});
}

} // namespace
