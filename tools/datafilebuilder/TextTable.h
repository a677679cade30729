#pragma once
// TextTable: one language's texts, read from a tab-separated text file.
//
// File format (UTF-8): one key a line, fields separated by tabs in the order Control, Caption,
// MessageText, Other, ToolTipText. An empty field has no text of that kind (Null); trailing empty
// fields may be left out. In a text, "\n" is a line break, "\t" a tab and "\\" a backslash; any other
// backslash is an error. Lines whose first character is "#", and empty lines, are skipped. CR LF and LF
// line ends are accepted. The table is named by the file name without its extension.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DataFileBuilder {

struct TextRow {
    std::string Control;
    std::optional<std::string> Caption;
    std::optional<std::string> MessageText;
    std::optional<std::string> Other;
    std::optional<std::string> ToolTipText;
    int Line = 0;
};

struct TextTable {
    std::string Name;
    std::vector<TextRow> Rows;
};

// Reads and checks a text table file. Keys are stored without surrounding blanks; a key that is
// empty, reserved ("mnuLanguages" would replace every language name of the language menu), or equal
// to an earlier key of the file without regard to case or surrounding blanks is refused, as is a
// file name that is not a plain table name. Throws BuildError naming the file and line.
TextTable ReadTextTable(const std::filesystem::path& file);

} // namespace DataFileBuilder
