// Database files into the raw grid, from Jet 4 files the fixture writer makes: the user tables in
// catalogue order, typed fields as text, Null as an empty cell, a table without records; protected,
// cut and foreign files fail; mdb-tables and mdb-export, where installed, read the same.

#include "import/CsvSheet.h"
#include "import/ImportGrid.h"
#include "import/ReadNotices.h"
#include "import/TableRead.h"
#include "platform/office/ChildProcess.h"
#include "tests/import/JetFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using JetFixture::ColumnType;
using Rows = std::vector<std::vector<std::string>>;

// Covers one column of each type used here, a record of Nulls only, and a table without records
// between two filled ones, so that an error in counting tables would show.
JetFixture::Database Tags() {
    // The name's literal is split before the "e" because a hex escape would otherwise take that
    // letter as a further digit. Dates are days with the time as a fraction: 45000.5 is noon on
    // 2023-03-15, 45000.0 the midnight before.
    JetFixture::Table tags{"Tags",
                           {{"Name", ColumnType::Text},
                            {"Count", ColumnType::Long},
                            {"Value", ColumnType::Double},
                            {"When", ColumnType::Date},
                            {"Note", ColumnType::Memo}},
                           {{std::string("Gr\xC3\xBC\xC3\x9F"
                                         "e"),
                             int32_t{3}, 7.25, 45000.5, std::string("a memo, \"quoted\"")},
                            {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                            {std::string("x"), int32_t{-1}, 1.0, 45000.0, std::nullopt}}};
    JetFixture::Table empty{"Empty", {{"A", ColumnType::Text}}, {}};
    JetFixture::Table last{"Last", {{"A", ColumnType::Text}}, {{std::string("only")}}};
    return {{tags, empty, last}, {}};
}

// Each test writes into a folder of its own, and sources opened in a test body are gone before
// TearDown deletes the files.
class DatabaseReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this class running side by side do not
        // touch each other's files.
        folder =
            fs::temp_directory_path() /
            ("norvane-mdb-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const JetFixture::Database& database, const std::string& name = "tags.mdb") {
        JetFixture::Write(folder / name, database);
        return folder / name;
    }
    // The table's rows as the raw grid gets them, in the C locale.
    static Rows Read(Office::TabularSource& source, int32_t table, Import::ReadResult& result) {
        // The chosen table is an index from 0 into the names. The outcome goes to the out
        // parameter, so a test sees both the rows and whether the read succeeded. Code page 1252
        // decides the bytes of the texts.
        Import::SheetChoice choice;
        choice.names = source.Names();
        choice.chosen = table;
        Import::RowCollector rows;
        result = Import::ReadTable(source, Import::TableKind::Database, choice, 1252, QLocale::c(), rows);
        return rows.rows;
    }

    fs::path folder;
};

TEST_F(DatabaseReadTest, UserTablesAreListedAndTheirFieldsReadAsText) {
    const Office::OpenedSource opened = Office::OpenMdb(Write(Tags()));
    ASSERT_EQ(opened.failure, Office::Failure::None);
    EXPECT_EQ(opened.source->Names(), (std::vector<std::string>{"Tags", "Empty", "Last"}))
        << "no system tables";
    Import::ReadResult result;
    // The fixture's UTF-8 "\xC3\xBC\xC3\x9F" arrives as the 1252 bytes "\xFC\xDF". 1.0 becomes
    // "1", and a date at midnight loses its time. The record of Nulls still gives five cells, so
    // the columns stay aligned.
    EXPECT_EQ(Read(*opened.source, 0, result),
              (Rows{{"Gr\xFC\xDF"
                     "e",
                     "3", "7.25", "2023-03-15 12:00:00", "a memo, \"quoted\""},
                    {"", "", "", "", ""},
                    {"x", "-1", "1", "2023-03-15", ""}}));
    EXPECT_TRUE(result.Ok());

    // The columns by their names, also for a table without records.
    for (const auto& [table, names] :
         {std::pair<size_t, std::vector<std::string>>{0, {"Name", "Count", "Value", "When", "Note"}},
          {1, {"A"}}}) {
        Office::SheetCells cells;
        ASSERT_EQ(opened.source->Read(table, cells), Office::Failure::None);
        EXPECT_EQ(cells.Shape().columnNames, names);
    }

    // Index 1 is the table "Empty".
    Import::SheetChoice choice{{}, 1};
    Import::RowCollector none;
    EXPECT_TRUE(
        Import::ReadTable(*opened.source, Import::TableKind::Database, choice, 1252, QLocale::c(), none)
            .Ok());
    EXPECT_FALSE(none.begun) << "a table without records leaves the grid alone";

    // The grid reserves the records and the spare row; a stop leaves the reserved rows empty.
    Import::ImportGrid grid;
    // Stores the record through the base class first and only then answers Stop, so exactly one
    // record reaches the grid.
    class StopAfterFirst : public Import::GridRowSink {
    public:
        using GridRowSink::GridRowSink;
        Import::SinkAnswer Add(std::vector<std::string> fields) override {
            GridRowSink::Add(std::move(fields));
            return Import::SinkAnswer::Stop;
        }
    } sink(grid);
    choice.chosen = 0;
    EXPECT_TRUE(
        Import::ReadTable(*opened.source, Import::TableKind::Database, choice, 1252, QLocale::c(), sink)
            .stopped);
    // Row 0 and the three records make four rows, although only the first record was added. The
    // empty cell is looked for in row 3 because row 2 would be empty even after a full read: its
    // record holds only Nulls. Row 3 would hold "x".
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cell(1, 2), "3");
    EXPECT_EQ(grid.Cell(3, 1), "");
}

// Failures come at two stages: most inputs are already refused on opening and give no source,
// while a file cut between pages opens and fails when its records are read.
TEST_F(DatabaseReadTest, ProtectedCutAndForeignFilesFail) {
    JetFixture::Database protectedTags = Tags();
    protectedTags.password = "secret";
    // Kept as bytes so that the cut files can be made with substr and opened from memory.
    const std::string whole = JetFixture::Bytes(Tags());
    std::ofstream(folder / "text.mdb") << "Name;Value\r\n";
    const fs::path sqlite = folder / "sqlite.mdb";
    // The length 16 takes in the literal's closing zero byte after its 15 characters. With the
    // 4080 zeros that makes 4096 bytes, one full page, so the size alone does not give the file
    // away.
    std::ofstream(sqlite, std::ios::binary) << std::string("SQLite format 3", 16) << std::string(4080, '\0');
    // The files are opened while this array is being built, so text.mdb and sqlite.mdb have to be
    // written above it. Taking 100 bytes off the end leaves a last page that is not whole.
    const struct {
        const char* name;
        Office::OpenedSource opened;
        Office::Failure failure;
    } cases[] = {
        {"a password", Office::OpenMdb(Write(protectedTags, "protected.mdb")), Office::Failure::Protected},
        {"a part page at the end", Office::OpenMdbBytes(whole.substr(0, whole.size() - 100)),
         Office::Failure::NotADocument},
        {"no database", Office::OpenMdb(folder / "text.mdb"), Office::Failure::NotADocument},
        // Pages of other bytes would read as a masked password.
        {"a page of other bytes", Office::OpenMdbBytes(std::string(4096, 'x')),
         Office::Failure::NotADocument},
        {"an SQLite file's first page", Office::OpenMdb(sqlite), Office::Failure::NotADocument},
        {"no file", Office::OpenMdb(folder / "gone.mdb"), Office::Failure::CannotOpen},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.opened.failure, c.failure) << c.name;
        EXPECT_EQ(c.opened.source, nullptr) << c.name;
    }
    // The window names the file and says why.
    const std::optional<Import::ReadNotice> notice =
        Import::NoticeOf(Import::ResultOf(Office::Failure::Protected), "protected.mdb");
    // Has to stop the test here, since the next check dereferences the notice.
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->parts,
              (std::vector<Import::NoticePart>{{"msg105", "protected.mdb"}, {"msgImportProtected", ""}}));

    // Cut after the catalogue and the first table's definition: its records are gone.
    const Office::OpenedSource cut = Office::OpenMdbBytes(whole.substr(0, 5 * 4096));
    ASSERT_EQ(cut.failure, Office::Failure::None);
    Import::ReadResult result;
    // The returned rows are of no interest here, only the outcome.
    Read(*cut.source, 0, result);
    EXPECT_FALSE(result.Ok());
}

// Compares the reader with an independent program on the same file, which also shows that the
// fixture writer's files are readable to others.
TEST_F(DatabaseReadTest, MdbToolsReadTheFixturesAsTheReaderDoes) {
    const fs::path file = Write(Tags());
    // The option -1 prints one table name to a line.
    const Office::ProgramRun tables =
        Office::RunProgram({"mdb-tables", "-1", file.string()}, std::chrono::seconds(20), 1 << 20, {});
    // Exit code 127 is the usual sign of a command that was not found, so it counts like a program
    // that did not start. Any other ending goes on to the comparison.
    if (tables.end == Office::ProgramRun::End::NotStarted ||
        (tables.end == Office::ProgramRun::End::Exited && tables.exitCode == 127))
        GTEST_SKIP() << "mdbtools are not installed";
    EXPECT_EQ(tables.output, "Tags\nEmpty\nLast\n");
    const Office::OpenedSource opened = Office::OpenMdb(file);
    // Without a source the loop would call through a null pointer, so the test ends here.
    ASSERT_NE(opened.source, nullptr);
    for (int32_t table = 0; table < 3; ++table) {
        const std::string name = opened.source->Names()[static_cast<size_t>(table)];
        // -H leaves out the heading line, which the grid does not have either, and -T gives times
        // the form the reader uses, "2023-03-15 12:00:00".
        const Office::ProgramRun export_ =
            Office::RunProgram({"mdb-export", "-H", "-T", "%Y-%m-%d %H:%M:%S", file.string(), name},
                               std::chrono::seconds(20), 1 << 20, {});
        Import::RowCollector theirs;
        // The memo holds both a comma and quotes, so the export has to be split by CSV rules and
        // not simply at the commas.
        ASSERT_TRUE(Import::SplitCsv(export_.output, {1252, 1252}, theirs).Ok());
        Import::ReadResult result;
        Rows ours = Read(*opened.source, table, result);
        // mdb-export writes a date at midnight with its time; the grid leaves the time out.
        for (auto& row : theirs.rows)
            for (std::string& field : row)
                if (field.ends_with(" 00:00:00"))
                    field.resize(field.size() - 9);
        // By now "2023-03-15 00:00:00" has lost its last 9 characters and equals the reader's
        // "2023-03-15", while the noon value keeps its time. For "Empty" both sides have no rows.
        EXPECT_EQ(ours, theirs.rows) << name;
    }
}

} // namespace
