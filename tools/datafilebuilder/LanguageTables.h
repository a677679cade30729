#pragma once
// The language file's text tables: one table of texts per row of Languages, named by its TableName.

#include "tools/datafilebuilder/TextTable.h"

#include <filesystem>

struct sqlite3;

namespace DataFileBuilder {

// Creates the text table in db and inserts its rows. The table must be named by a row of Languages
// (which the SQL scripts fill first). Throws BuildError naming source.
void LoadTextTable(sqlite3* db, const TextTable& table, const std::filesystem::path& source);

// Throws BuildError when a row of Languages names a table that no text table file made.
void CheckLanguagesHaveTables(sqlite3* db);

} // namespace DataFileBuilder
