/*
 * Runs SQL for the tests over one SQLite connection, which the constructor opens and the
 * destructor closes. Rows does the reading, and Column, Long, Tables and TableColumns reshape its
 * result, so a failed query is reported there and they carry on with the rows it returned. Execute
 * reports nothing and leaves its result code to the caller.
 */
#include "tests/resources/SqliteFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace ResourcesTest {

SqliteFile::SqliteFile(const std::filesystem::path& file, bool writable) {
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    // Neither flag set includes SQLITE_OPEN_CREATE, so a missing file is an error rather than a
    // new empty database.
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << file << ": " << (db_ ? sqlite3_errmsg(db_) : "cannot be opened");
    // SQLite keeps this setting per connection, not in the file, so it is set at each open.
    Execute("PRAGMA foreign_keys = ON");
}

SqliteFile::~SqliteFile() {
    sqlite3_close(db_);
}

std::vector<Row> SqliteFile::Rows(const std::string& sql) const {
    std::vector<Row> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        return rows;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The text is copied because SQLite's pointer lasts only until the next step; a null
            // pointer means Null, while an empty string stays a value.
            row.push_back(text ? std::optional<std::string>(text) : std::nullopt);
        }
        rows.push_back(std::move(row));
    }
    // The loop also ends on an error part way, and only SQLITE_DONE shows that all rows were read.
    EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return rows;
}

std::vector<std::string> SqliteFile::Column(const std::string& sql) const {
    std::vector<std::string> values;
    for (const Row& row : Rows(sql)) {
        values.push_back(row.empty() ? std::string() : row[0].value_or(std::string()));
    }
    return values;
}

int64_t SqliteFile::Long(const std::string& sql) const {
    const std::vector<Row> rows = Rows(sql);
    // A Null, such as MAX over no rows, gives 0 too; "12.7" gives 12, and text that doesn't start
    // with a number makes stoll throw.
    return rows.empty() || rows[0].empty() || !rows[0][0] ? 0 : std::stoll(*rows[0][0]);
}

int SqliteFile::Execute(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::vector<std::string> SqliteFile::Tables() const {
    return Column("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
}

std::vector<std::pair<std::string, std::string>> SqliteFile::TableColumns(const std::string& table) const {
    std::vector<std::pair<std::string, std::string>> columns;
    // An unknown table gives no rows, hence an empty list rather than a failure.
    for (const Row& row : Rows("SELECT name, type FROM pragma_table_info('" + table + "')")) {
        columns.emplace_back(row[0].value_or(""), row[1].value_or(""));
    }
    return columns;
}

std::string SqliteFile::ColumnCollation(const std::string& table, const std::string& column) const {
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(db_, "main", table.c_str(), column.c_str(), nullptr, &collation,
                                      nullptr, nullptr, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << table << "." << column << ": " << sqlite3_errmsg(db_);
        return {};
    }
    return collation ? collation : "";
}

std::filesystem::path ProgramFile(const std::string& name) {
    return std::filesystem::path(NORVANE_BIN_DIR) / name;
}

std::filesystem::path UserFixture50() {
    return NORVANE_USER_FIXTURE_5_0_0000;
}

} // namespace ResourcesTest
