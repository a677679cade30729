#pragma once
// Which reader reads a file into the raw grid, and which frame of the import window a file shows,
// by the upper-cased last four characters of its path.
//
// Workbooks (".XLS", "XLSX", and ".CSV" read as a workbook of one sheet, CsvSheet.h) and databases
// (".MDB") are read sheet by sheet or table by table (TableRead.h); ".DOC" and "DOCX" are documents
// (platform/office); old projects (".NVP", OldProjectReader.h) and WSCX tag lists (WscxReader.h)
// have readers of their own; ".TXT" and every ending not named here are text (TextReader.h).

#include "import/RowSink.h"
#include "import/TableRead.h"
#include "import/TextDecoding.h"
#include "import/TextSplitter.h"
#include "platform/office/OfficeDocuments.h"

#include <string>

namespace Import {

enum class FileKind { Spreadsheet, Document, Database, OldProject, TagList, Text };
FileKind KindOf(const std::string& path);

// fraSheetsAndTables: hidden, or shown with the caption "fraWorkSheets" or "fraTables".
enum class SheetsFrame { Hidden, WorkSheets, Tables };
struct FrameChoice {
    bool separators =
        false; // fraSeparators shown; its separators come from the Options table and go back there
    SheetsFrame sheets = SheetsFrame::Hidden;
};
FrameChoice FramesOf(FileKind kind);

struct ReadRequest {
    std::string path;
    FileKind kind = FileKind::Text;
    TextOptions options;
    CodePages codePages;
    // Asked while a converter program or a child reader runs or a workbook is parsed; false stops the
    // read.
    Office::KeepWaiting keepWaiting;
    // The sheets or tables of a workbook or database and the one to read; a first read fills it.
    SheetChoice* sheets = nullptr;
};

// Runs the kind's reader into the sink.
ReadResult ReadImportFile(const ReadRequest& request, RowSink& sink);

} // namespace Import
