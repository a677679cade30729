/*
 * Feeds a script to SQLite one statement at a time, so that an error can name the line where its
 * statement starts. RunSqlScript skips to the next statement, lets SQLite compile it and tell
 * where it ends, steps it to completion and goes on from there.
 */
#include "tools/datafilebuilder/SqlScript.h"

#include "tools/datafilebuilder/BuildError.h"
#include "tools/datafilebuilder/Sqlite.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace DataFileBuilder {
namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw BuildError(file, 0, "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first character at or after pos that is neither white space nor inside a comment.
size_t SkipBlanksAndComments(const std::string& text, size_t pos) {
    while (pos < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[pos]))) {
            ++pos;
        } else if (text.compare(pos, 2, "--") == 0) {
            // Stops on the line break, which the next round skips as white space; without one,
            // npos ends the loop.
            pos = text.find('\n', pos);
        } else if (text.compare(pos, 2, "/*") == 0) {
            pos = text.find("*/", pos + 2);
            // npos is kept as it is, since npos + 2 would wrap to 1 and scan the text again.
            pos = pos == std::string::npos ? pos : pos + 2;
        } else {
            return pos;
        }
    }
    return text.size();
}

std::string EngineError(sqlite3* db) {
    return std::string(sqlite3_errmsg(db)) + " (SQLite code " + std::to_string(sqlite3_extended_errcode(db)) +
           ")";
}

} // namespace

void RunSqlScript(sqlite3* db, const std::filesystem::path& script) {
    const std::string text = ReadWhole(script);
    size_t pos = 0;
    int line = 1;
    while (true) {
        const size_t start = SkipBlanksAndComments(text, pos);
        if (start >= text.size()) {
            return;
        }
        line += static_cast<int>(std::count(text.begin() + pos, text.begin() + start, '\n'));
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        // Compiles just the first statement of the remaining text, so a later one can use tables
        // that an earlier one has made.
        if (sqlite3_prepare_v2(db, text.data() + start, static_cast<int>(text.size() - start), &raw, &tail) !=
            SQLITE_OK) {
            throw BuildError(script, line, EngineError(db));
        }
        StatementHandle statement(raw);
        const size_t end = static_cast<size_t>(tail - text.data());
        // A lone semicolon compiles to no statement, but tail still moves past it.
        if (statement) {
            int rc = SQLITE_ROW;
            while (rc == SQLITE_ROW) {
                rc = sqlite3_step(statement.get());
            }
            if (rc != SQLITE_DONE) {
                throw BuildError(script, line, EngineError(db));
            }
        }
        line += static_cast<int>(std::count(text.begin() + start, text.begin() + end, '\n'));
        pos = end;
    }
}

} // namespace DataFileBuilder
