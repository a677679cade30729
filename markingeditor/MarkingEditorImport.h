#pragma once
// The import of marking texts from a file (the marking editor's import button): the endings it takes
// without asking, the file chosen, and the foreign-data import dialog it hands the file to. The dialog
// lives in a folder above the editor, so start-up installs it here; until then every import ends as
// cancelled. What the editor does with imported texts is MarkingEditor::ImportFromFileClicked's.

#include "markingeditor/EditorTexts.h"
#include "markingeditor/MarkingGrid.h"

#include <functional>
#include <optional>
#include <string>

namespace MarkingEditorRules {

// The user setting (section "Settings") that remembers the file imported last.
inline constexpr const char* ImportPathSetting = "ImportPath";

// The ending by which a file's kind is known: the last four characters of the whole path,
// upper-cased (all of it when shorter).
std::string ImportEnding(const std::string& path);
// The file formats the import tells apart.
enum class ImportFormat { Xls, Xlsx, Csv, Doc, Docx, Mdb, Nvp, Wscx, Text };
// The format of a file the import takes without asking: the last four characters of the whole path,
// upper-cased, are one of ".XLS", "XLSX", ".CSV", ".DOC", "DOCX", ".MDB", ".NVP", "WSCX" and ".TXT"
// (text); nullopt for every other ending. A name shorter than three characters brings the folder
// separator into them ("a.c" is not taken).
std::optional<ImportFormat> KnownImportFormat(const std::string& path);
bool IsImportEnding(const std::string& path);

// Asks for the file of an import with the main window's file dialog (title the Others text
// "cdgImportFile", the filter given, the file must exist): it starts in the folder of the file imported
// last (the setting ImportPath), else in the user's projects folder; its name box is empty, or holds
// that file while it exists when asked for (the workbook imports). The process's current directory is
// put back after the dialog. A chosen path that differs from the remembered one ignoring case becomes
// the new ImportPath. nullopt on Cancel or an empty name.
enum class NameBox { Empty, RememberedFile };
std::optional<std::string> ChooseImportFile(const std::string& filter, NameBox nameBox);

// Shows the import dialog modally for the file and waits until it closes. After Done it has written
// its rows into grid (row 0 the header, one tag a row from row 1, text line j in column j) and the
// answer is false; the answer is true (cancelled) after Cancel, a close, or when there was nothing to
// copy, and grid is unchanged.
using ImportDialog = std::function<bool(const std::string& importFile, EditGrid& grid)>;

// The import button's file: chosen with an empty name box, asked about when its ending is not one the
// import takes (msg009), and handed to the import dialog; imported runs after the dialog wrote its
// texts into grid. An error ends the import with the common error box under the button's procedure;
// the process's current directory is put back on every way out.
void ImportFromFile(EditGrid& grid, const std::function<void()>& imported);

// Installs the dialog; an empty one goes back to the cancelling stand-in.
void InstallImportDialog(ImportDialog dialog);
// True when the import was cancelled.
bool ShowImportDialog(const std::string& importFile, EditGrid& grid);

} // namespace MarkingEditorRules
