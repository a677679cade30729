#pragma once
// Runs an SQL script file statement by statement.

#include <filesystem>

struct sqlite3;

namespace DataFileBuilder {

// Runs every statement of the script on db, in order, reading through any rows a statement returns.
// Throws BuildError naming the script and the line on which the failing statement starts.
void RunSqlScript(sqlite3* db, const std::filesystem::path& script);

} // namespace DataFileBuilder
