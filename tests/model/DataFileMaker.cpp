/*
 * Builds throwaway SQLite databases for tests and benchmarks by running SQL scripts on new files.
 * MakeCatalogueAndUserFiles puts the schema scripts ahead of the caller's seeds and passes each
 * list to MakeDataFile, which runs it over a single connection in the given order. A script that
 * cannot be read or run ends the work with std::runtime_error.
 */
#include "tests/model/DataFileMaker.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace DataFileMaker {

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::filesystem::path Schemas = std::filesystem::path(NORVANE_SOURCE_DIR) / "resources" / "sql";

} // namespace

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "norvane-model-XXXXXX").string();
    // mkdtemp overwrites the six X characters in the string's own buffer, so afterwards pattern
    // holds the real folder name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

void MakeDataFile(const std::filesystem::path& file, const std::vector<std::filesystem::path>& sqlFiles) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // as well.
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + file.string());
    }
    // Trades protection against a crash for speed, which suits files that can be made again.
    sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
    for (const auto& sql : sqlFiles) {
        char* message = nullptr;
        if (sqlite3_exec(db, ReadText(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is copied first, because sqlite3_free releases the buffer message points
            // to.
            const std::string text = message ? message : "";
            sqlite3_free(message);
            sqlite3_close(db);
            throw std::runtime_error(sql.string() + ": " + text);
        }
    }
    sqlite3_close(db);
}

void MakeCatalogueAndUserFiles(const std::filesystem::path& folder,
                               const std::vector<std::filesystem::path>& catalogueSeeds,
                               const std::vector<std::filesystem::path>& userSeeds) {
    std::vector<std::filesystem::path> catalogue{Schemas / "catalogue_schema.sql",
                                                 Schemas / "element_geometry_schema.sql"};
    catalogue.insert(catalogue.end(), catalogueSeeds.begin(), catalogueSeeds.end());
    std::vector<std::filesystem::path> user{Schemas / "user_schema.sql",
                                            Schemas / "element_geometry_schema.sql"};
    user.insert(user.end(), userSeeds.begin(), userSeeds.end());
    MakeDataFile(folder / "Norvane.mdb", catalogue);
    MakeDataFile(folder / "User.mdb", user);
}

} // namespace DataFileMaker
