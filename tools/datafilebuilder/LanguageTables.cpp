/*
 * Turns parsed text tables into SQLite tables and checks them against Languages in both
 * directions. LoadTextTable refuses a table that Languages does not name;
 * CheckLanguagesHaveTables, which needs all loads to be done, refuses a name without a table.
 * StatementHandle finalizes their statements on return and on a throw.
 */
#include "tools/datafilebuilder/LanguageTables.h"

#include "tools/datafilebuilder/BuildError.h"
#include "tools/datafilebuilder/Sqlite.h"

#include <optional>
#include <string>

namespace DataFileBuilder {
namespace {

StatementHandle Prepare(sqlite3* db, const std::string& sql, const std::filesystem::path& source) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw BuildError(source, 0, sqlite3_errmsg(db));
    }
    return StatementHandle(raw);
}

// A missing text becomes SQL NULL. SQLITE_TRANSIENT makes SQLite copy the bytes, so the string
// need not outlive the call. Parameter indexes count from 1.
void BindText(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
    if (text) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

void StepToDone(sqlite3* db, sqlite3_stmt* statement, const std::filesystem::path& source, int line) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        throw BuildError(source, line, sqlite3_errmsg(db));
    }
}

bool IsLanguageTableName(sqlite3* db, const std::string& name, const std::filesystem::path& source) {
    const StatementHandle query = Prepare(db, "SELECT 1 FROM Languages WHERE TableName = ?", source);
    BindText(query.get(), 1, name);
    const int rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw BuildError(source, 0, sqlite3_errmsg(db));
    }
    return rc == SQLITE_ROW;
}

} // namespace

void LoadTextTable(sqlite3* db, const TextTable& table, const std::filesystem::path& source) {
    // The name is a plain identifier (ReadTextTable checks it) and a row of Languages.
    if (!IsLanguageTableName(db, table.Name, source)) {
        throw BuildError(source, 0, "no row of Languages has the TableName \"" + table.Name + "\"");
    }
    // A table name cannot be bound as a parameter, so it goes into the SQL text. The quotes let a
    // keyword such as Order serve as a name, and NOCASE makes keys that differ only in ASCII case
    // collide.
    const StatementHandle create =
        Prepare(db,
                "CREATE TABLE \"" + table.Name +
                    "\" (Control TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, Caption TEXT, MessageText TEXT, "
                    "Other TEXT, ToolTipText TEXT)",
                source);
    StepToDone(db, create.get(), source, 0);

    // Prepared only after the table exists, because compiling the statement looks the table up.
    const StatementHandle insert =
        Prepare(db,
                "INSERT INTO \"" + table.Name +
                    "\" (Control, Caption, MessageText, Other, ToolTipText) VALUES (?, ?, ?, ?, ?)",
                source);
    for (const TextRow& row : table.Rows) {
        // A statement that has run takes no new bindings until it is reset. The reset keeps the
        // old values, so all five are bound again for each row.
        sqlite3_reset(insert.get());
        BindText(insert.get(), 1, row.Control);
        BindText(insert.get(), 2, row.Caption);
        BindText(insert.get(), 3, row.MessageText);
        BindText(insert.get(), 4, row.Other);
        BindText(insert.get(), 5, row.ToolTipText);
        StepToDone(db, insert.get(), source, row.Line);
    }
}

void CheckLanguagesHaveTables(sqlite3* db) {
    // For a NULL TableName, NOT IN yields NULL, so such a row is not selected and the name read
    // below is not null.
    const StatementHandle query = Prepare(db,
                                          "SELECT TableName FROM Languages WHERE TableName NOT IN "
                                          "(SELECT name FROM sqlite_schema WHERE type = 'table')",
                                          {});
    const int rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw BuildError({}, 0, sqlite3_errmsg(db));
    }
    if (rc == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
        throw BuildError({}, 0, std::string("the language table \"") + name + "\" has no text table file");
    }
}

} // namespace DataFileBuilder
