// Arbitrary bytes through the import of element exchange files, on a scratch user file made from
// the user schema once, each input inside a transaction that is never committed. A file the import
// stores must hold the element of its second line, which has a name, and only labels of its own.

#include "platform/db/DbConnection.h"
#include "platform/db/DbSavepoint.h"
#include "projectfiles/ExchangeImport.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

std::string Folded(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The user file, made once in a folder of its own.
Db::Connection& UserFile() {
    static Db::Connection connection;
    if (connection.IsOpen())
        return connection;
    const fs::path folder = fs::temp_directory_path() / ("fuzz-exchange-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "User.mdb";
    fs::remove(file);
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
    for (const char* schema : {"user_schema.sql", "element_geometry_schema.sql"}) {
        const std::string sql = Slurp(fs::path(NORVANE_SOURCE_DIR) / "resources/sql" / schema);
        Check(!sql.empty() && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
    }
    sqlite3_close(db);
    connection.Open(file, Db::OpenMode::ReadWrite);
    return connection;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Db::Connection& user = UserFile();
    const Db::Transaction transaction(user);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ExchangeFile::ImportOutcome outcome = ExchangeFile::ImportElement(user, bytes, 1252);
    if (outcome.result == ExchangeFile::ImportOutcome::Result::Stored) {
        Check(!user.Query("SELECT 1 FROM Elements WHERE ElementName = ?", {outcome.name}).Empty());
        Check(user.Query("SELECT 1 FROM ElementLabels WHERE ElementName <> ?", {outcome.name}).Empty());
        // Every label stored belongs to the element by its name, as the export finds its labels: the
        // part after its first backslash, or the whole name, letter case aside.
        const Db::Rowset labels = user.Query("SELECT LabelName FROM Labels");
        for (std::size_t r = 0; r < labels.RecordCount(); ++r) {
            const std::string name = labels.At(r, 0).Text();
            const std::size_t backslash = name.find('\\');
            Check(Folded(backslash == std::string::npos ? name : name.substr(backslash + 1)) ==
                  Folded(outcome.name));
        }
        Check(outcome.name.find_first_not_of(" \t") != std::string::npos);
    }
    return 0;
}
