/*
 * Builds an SQLite file under a temporary name and moves it to its final name last. Control runs
 * from BuildDataFile through Build, which owns the connection, to Fill, which runs the scripts,
 * then loads the text tables, then checks the result. Failures travel up as exceptions, so the
 * connection is closed in Build before BuildDataFile deletes the files.
 */
#include "tools/datafilebuilder/DataFile.h"

#include "tools/datafilebuilder/BuildError.h"
#include "tools/datafilebuilder/LanguageTables.h"
#include "tools/datafilebuilder/SqlScript.h"
#include "tools/datafilebuilder/Sqlite.h"
#include "tools/datafilebuilder/TextTable.h"

#include <string>
#include <system_error>

namespace DataFileBuilder {
namespace {

// Lists at most this many foreign-key violations in the error.
constexpr int MaxReportedViolations = 10;

void Execute(sqlite3* db, const char* sql, const std::filesystem::path& output) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied before it is freed, because sqlite3_exec hands over memory that
        // the caller must release.
        const std::string reason = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw BuildError(output, 0, std::string(sql) + ": " + reason);
    }
}

// Runs a check pragma and returns its rows, one text a row with the columns joined by blanks.
std::vector<std::string> PragmaRows(sqlite3* db, const char* pragma, const std::filesystem::path& output) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &raw, nullptr) != SQLITE_OK) {
        throw BuildError(output, 0, sqlite3_errmsg(db));
    }
    const StatementHandle statement(raw);
    std::vector<std::string> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
            // sqlite3_column_text gives a null pointer for an SQL NULL, such as the rowid that
            // foreign_key_check reports for a WITHOUT ROWID table.
            row += (column ? " " : "") + std::string(text ? text : "NULL");
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        throw BuildError(output, 0, sqlite3_errmsg(db));
    }
    return rows;
}

void CheckIntegrity(sqlite3* db, const std::filesystem::path& output) {
    const std::vector<std::string> rows = PragmaRows(db, "PRAGMA integrity_check", output);
    // A database without problems answers with the single row "ok"; otherwise the rows describe
    // problems, and the first one is reported.
    if (rows.size() != 1 || rows.front() != "ok") {
        throw BuildError(output, 0,
                         "integrity check failed: " + (rows.empty() ? std::string() : rows.front()));
    }
}

void CheckForeignKeys(sqlite3* db, const std::filesystem::path& output) {
    const std::vector<std::string> rows = PragmaRows(db, "PRAGMA foreign_key_check", output);
    if (rows.empty()) {
        return;
    }
    std::string list;
    for (int i = 0; i < static_cast<int>(rows.size()) && i < MaxReportedViolations; ++i) {
        list += "\n  " + rows[i];
    }
    // The count covers all violations though the list is cut: 12 rows give "12 foreign key
    // violations" and ten lines.
    throw BuildError(output, 0,
                     std::to_string(rows.size()) +
                         " foreign key violations (table, rowid, parent, constraint):" + list);
}

void Fill(sqlite3* db, const DataFileRecipe& recipe) {
    Execute(db, "PRAGMA foreign_keys = ON", recipe.Output);
    Execute(db, "BEGIN", recipe.Output);
    for (const auto& script : recipe.Scripts) {
        RunSqlScript(db, script);
    }
    for (const auto& file : recipe.TextTables) {
        LoadTextTable(db, ReadTextTable(file), file);
    }
    // A recipe without text tables may have no Languages table at all, and the query would then
    // fail.
    if (!recipe.TextTables.empty()) {
        CheckLanguagesHaveTables(db);
    }
    Execute(db, "COMMIT", recipe.Output);
    CheckIntegrity(db, recipe.Output);
    CheckForeignKeys(db, recipe.Output);
}

void Build(const std::filesystem::path& file, const DataFileRecipe& recipe) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle takes over before rc is looked at, since a failed open usually still returns a
    // connection that must be closed; raw is null when SQLite had no memory for one.
    DatabaseHandle db(raw);
    if (rc != SQLITE_OK) {
        throw BuildError(file, 0, raw ? sqlite3_errmsg(raw) : "cannot be created");
    }
    Fill(db.get(), recipe);
}

} // namespace

void BuildDataFile(const DataFileRecipe& recipe) {
    const std::filesystem::path partial = recipe.Output.string() + ".part";
    std::error_code ignored;
    // A leftover partial file would be opened with its old contents, and its tables would clash
    // with those the scripts create.
    std::filesystem::remove(partial, ignored);
    std::filesystem::remove(recipe.Output, ignored);
    try {
        if (recipe.Output.has_parent_path()) {
            std::filesystem::create_directories(recipe.Output.parent_path());
        }
        Build(partial, recipe);
        std::filesystem::rename(partial, recipe.Output);
    } catch (...) {
        std::filesystem::remove(partial, ignored);
        std::filesystem::remove(partial.string() + "-journal", ignored);
        throw;
    }
}

} // namespace DataFileBuilder
