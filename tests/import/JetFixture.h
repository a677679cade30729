#pragma once
// Writes small Jet 4 database files (.mdb) for tests, after the published notes of the format: page 0
// with its masked header (and, when asked, a database password), a page of usage maps, the system
// catalogue MSysObjects and one definition page and one data page for each table. Columns are texts,
// long integers, doubles, dates and memos, stored inline, and long binaries that are always Null; a
// std::nullopt value is a Null. No indexes.
// A table's rows must fit its one data page.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace JetFixture {

enum class ColumnType { Text, Long, Double, Date, Memo, LongBinary };

struct Column {
    std::string name;
    ColumnType type = ColumnType::Text;
};

// Text and Memo: UTF-8 (Latin-1 characters at most); Long: int32_t; Double and Date: days since
// 1899-12-30 for a date.
using Value = std::optional<std::variant<std::string, int32_t, double>>;

struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

struct Database {
    std::vector<Table> tables;
    // Empty: no database password.
    std::string password;
};

std::string Bytes(const Database& database);
void Write(const std::filesystem::path& file, const Database& database);

} // namespace JetFixture
