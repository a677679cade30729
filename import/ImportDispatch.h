#pragma once
// Which reader reads a file into the raw grid, and which frame of the import window a file shows,
// by the upper-cased last four characters of its path.
//
// ".CSV" is read as delimited text with quotes (DelimitedText.h), starting with semicolon and comma
// and storing nothing; ".DOC" and "DOCX" are documents (platform/office); ".TXT" and every ending
// not named here are text (TextReader.h). Workbooks (".XLS", "XLSX"), databases (".MDB"), old
// projects (".NVP") and tag lists ("WSCX") have no reader yet.

#include "import/RowSink.h"
#include "import/TextDecoding.h"
#include "import/TextSplitter.h"
#include "platform/office/OfficeDocuments.h"

#include <string>

namespace Import {

enum class FileKind { DelimitedText, Spreadsheet, Document, Database, OldProject, TagList, Text };
FileKind KindOf(const std::string& path);
bool IsReadable(FileKind kind);

// fraSheetsAndTables: hidden, or shown with the caption "fraWorkSheets" or "fraTables".
enum class SheetsFrame { Hidden, WorkSheets, Tables };
struct FrameChoice {
    bool separators = false; // fraSeparators shown
    SheetsFrame sheets = SheetsFrame::Hidden;
    bool storesSeparators = false; // the separators come from the Options table and go back there
};
FrameChoice FramesOf(FileKind kind);

struct ReadRequest {
    std::string path;
    FileKind kind = FileKind::Text;
    TextOptions options;
    CodePages codePages;
    // Asked while a converter program runs; false stops the read.
    Office::KeepWaiting keepWaiting;
};

// Runs the kind's reader into the sink.
ReadResult ReadImportFile(const ReadRequest& request, RowSink& sink);

} // namespace Import
