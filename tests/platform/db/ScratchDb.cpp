/*
 * Makes the temporary folders and SQLite files that the database tests run on. Failures throw,
 * except during clean-up.
 */
#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>

namespace TestDb {

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "norvane-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports failure without throwing, which would end the program
    // inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void RunSql(const std::filesystem::path& file, std::string_view sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + file.string());
    char* message = nullptr;
    const int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message);
    // Copied before the message is freed, for use in the exception after closing.
    const std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("SQL failed on " + file.string() + ": " + text);
}

} // namespace TestDb
