#pragma once
// The rows of a foreign data file as the import dialog offers them to the marking editor: which kind
// of file a path names, a delimited text file read into rows of fields, and the hand-back of the
// rows into the editor's grid. Plain code; the window is frmImport.
//
// Reading delimited text: CR LF, LF and CR end a row; fields are split at every ticked separator;
// a field that starts with a double quote runs to the closing quote, separators and line ends
// included, and "" inside it stands for one quote. A UTF-8 file (a leading byte-order mark is
// skipped) is converted into the font's code page, leaving out characters the code page lacks;
// any other file is taken as bytes of that code page. Bytes below 32 never reach a field: a marking
// line holds none. An empty last row (the file's final line end) is no row.

#include "markingeditor/MarkingEditor.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Import {

// The largest file read, and the most rows taken (the editor's grid takes no more).
inline constexpr std::uintmax_t MaxFileBytes = 64u * 1024u * 1024u;
inline constexpr int32_t MaxRows = static_cast<int32_t>(MarkingEditorRules::MaxGridRows);

// The kinds of file, by the upper-cased last four characters of the path: ".CSV" delimited text,
// ".XLS" and "XLSX" spreadsheets, ".DOC" and "DOCX" documents, ".MDB" a database, ".NVP" an old
// project, "WSCX" a tag list; every other ending is text.
enum class FileKind { DelimitedText, Spreadsheet, Document, Database, OldProject, TagList, Text };
FileKind KindOf(const std::string& path);
// Whether this program reads the kind (delimited text and text).
bool IsReadable(FileKind kind);

struct Separators {
    bool tab = false;
    bool semicolon = false;
    bool comma = false;
    bool space = false;
    bool operator==(const Separators&) const = default;
};
// The separators a file starts with: semicolon and comma for delimited text, the tab otherwise.
Separators DefaultSeparators(FileKind kind);

enum class ReadError { None, CannotOpen, TooLarge, TooManyRows };

struct ImportTable {
    std::vector<std::vector<std::string>> rows;
    ReadError error = ReadError::None;
    // The widest row's number of fields.
    int32_t Columns() const;
};

// Splits file bytes into rows (the rules above).
ImportTable SplitDelimitedText(const std::string& bytes, const Separators& separators, int32_t codePage);
// Reads the file and splits it; a failure leaves no rows and says why.
ImportTable ReadDelimitedText(const std::filesystem::path& file, const Separators& separators,
                              int32_t codePage);

// Done: the rows into the editor's grid, row i of the table into grid row i + 1 with field j in text
// line j + 1 (fields beyond the fifth are not taken), the grid's rows one more than the table's.
// Returns the dialog's CancelImport: True, and the grid unchanged, when there is no row to copy.
bool HandBack(const ImportTable& table, MarkingEditorRules::EditGrid& grid);

} // namespace Import
