/*
 * Parses a tab-separated file into rows and stops with an exception at the first fault, so no
 * partial table is returned. ReadTextTable splits each line into fields, unescapes the texts and
 * then checks the key. Splitting comes before unescaping, so an escaped tab inside a text does not
 * start a new field.
 */
#include "tools/datafilebuilder/TextTable.h"

#include "tools/datafilebuilder/BuildError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>

namespace DataFileBuilder {
namespace {

constexpr size_t FieldCount = 5;
// Entries must be lower case, because they are compared with a folded key.
constexpr std::array ReservedKeys{"mnulanguages"};

// The name is later put between quotes in SQL text, so a quote must not get through. Order_2
// passes; 2nd and de-AT do not.
bool IsTableName(const std::string& name) {
    const auto isWordChar = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_') &&
           std::all_of(name.begin(), name.end(), isWordChar);
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Folded(std::string key) {
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        // Two tabs in a row give an empty field, and a line without tabs gives one field, so
        // fields[0] exists. For the last field the length is too large, and substr cuts it at the
        // end of the line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::string Unescaped(const std::string& field, const std::filesystem::path& file, int line) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        // A backslash at the end of the field gets '\0' here and so reaches the error case.
        const char next = i + 1 < field.size() ? field[i + 1] : '\0';
        switch (next) {
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            throw BuildError(file, line, "unknown escape in a text; write a backslash as \\\\");
        }
        // Steps over the character after the backslash, so two backslashes followed by n give a
        // backslash and an n, not a line break.
        ++i;
    }
    return text;
}

std::optional<std::string> TextField(const std::vector<std::string>& fields, size_t index,
                                     const std::filesystem::path& file, int line) {
    // Empty and left-out fields both count as no text; a field of blanks is kept as text.
    if (index >= fields.size() || fields[index].empty()) {
        return std::nullopt;
    }
    return Unescaped(fields[index], file, line);
}

} // namespace

TextTable ReadTextTable(const std::filesystem::path& file) {
    TextTable table{file.stem().string(), {}};
    if (!IsTableName(table.Name)) {
        throw BuildError(file, 0, "the file name does not make a table name of letters, digits and '_'");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw BuildError(file, 0, "cannot be read");
    }
    std::map<std::string, int> firstLineOfKey;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        // A line of blanks alone is not skipped: its key trims to nothing and is refused below.
        if (text.empty() || text[0] == '#') {
            continue;
        }
        const std::vector<std::string> fields = SplitFields(text);
        if (fields.size() > FieldCount) {
            throw BuildError(file, line, "more than five tab-separated fields");
        }
        TextRow row{TrimBlanks(fields[0]),
                    TextField(fields, 1, file, line),
                    TextField(fields, 2, file, line),
                    TextField(fields, 3, file, line),
                    TextField(fields, 4, file, line),
                    line};
        if (row.Control.empty()) {
            throw BuildError(file, line, "empty key");
        }
        const std::string folded = Folded(row.Control);
        if (std::find(ReservedKeys.begin(), ReservedKeys.end(), folded) != ReservedKeys.end()) {
            throw BuildError(file, line,
                             "the key \"" + row.Control +
                                 "\" is reserved: it would replace every language name");
        }
        const auto [earlier, isNew] = firstLineOfKey.emplace(folded, line);
        if (!isNew) {
            throw BuildError(file, line,
                             "duplicate key \"" + row.Control + "\" (first on line " +
                                 std::to_string(earlier->second) + ")");
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

} // namespace DataFileBuilder
