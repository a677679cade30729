#pragma once
// The rows of a foreign data file as the import dialog offers them to the marking editor: which kind
// of file a path names, the separators it starts with, and the hand-back of the rows into the
// editor's grid. Plain code; the window is frmImport, the reading DelimitedText.h.

#include "import/DelimitedText.h"
#include "markingeditor/MarkingEditor.h"

#include <string>

namespace Import {

// The kinds of file, by the upper-cased last four characters of the path: ".CSV" delimited text,
// ".XLS" and "XLSX" spreadsheets, ".DOC" and "DOCX" documents, ".MDB" a database, ".NVP" an old
// project, "WSCX" a tag list; every other ending is text.
enum class FileKind { DelimitedText, Spreadsheet, Document, Database, OldProject, TagList, Text };
FileKind KindOf(const std::string& path);
// Whether this program reads the kind (delimited text and text).
bool IsReadable(FileKind kind);
// The separators a file starts with: semicolon and comma for delimited text, the tab otherwise.
Separators DefaultSeparators(FileKind kind);

// Done: the rows into the editor's grid, row i of the table into grid row i + 1 with field j in text
// line j + 1 (fields beyond the fifth are not taken), the grid's rows one more than the table's.
// Returns the dialog's CancelImport: True, and the grid unchanged, when there is no row to copy.
bool HandBack(const ImportTable& table, MarkingEditorRules::EditGrid& grid);

} // namespace Import
