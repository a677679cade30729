#pragma once
// SqliteFile: a data file opened straight through SQLite for the data-file tests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace ResourcesTest {

using Row = std::vector<std::optional<std::string>>;

class SqliteFile {
public:
    // Opens an existing file; read-only unless writable. Fails the test when it cannot.
    explicit SqliteFile(const std::filesystem::path& file, bool writable = false);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Every row of a query, each value as text (Null as nullopt). Fails the test on an error.
    std::vector<Row> Rows(const std::string& sql) const;
    // The first column of every row.
    std::vector<std::string> Column(const std::string& sql) const;
    // The first value of the first row as a whole number (0 when there is none).
    int64_t Long(const std::string& sql) const;
    // Runs statements; returns SQLite's result code and leaves the test running.
    int Execute(const std::string& sql);

    std::vector<std::string> Tables() const;
    // Column names and declared types of a table, in table order.
    std::vector<std::pair<std::string, std::string>> TableColumns(const std::string& table) const;
    // The collation a column compares and sorts with ("BINARY", "NOCASE").
    std::string ColumnCollation(const std::string& table, const std::string& column) const;

private:
    sqlite3* db_ = nullptr;
};

// Built files and fixtures.
std::filesystem::path ProgramFile(const std::string& name);
std::filesystem::path UserFixture50();

} // namespace ResourcesTest
