/*
 * Chooses the reader that fills the sink and the frames the window shows, both by the kind of the
 * file. The kind is derived from the path and comes back in the request; inside a kind the path's
 * format is looked at again, to tell DOCX from DOC or CSV from the other workbooks. Failures of
 * the office readers are turned into the same ReadResult that the other readers return.
 */
#include "import/ImportDispatch.h"

#include "import/CsvSheet.h"
#include "import/FileFormats.h"
#include "import/OldProjectReader.h"
#include "import/TextReader.h"
#include "import/WscxReader.h"
#include "markingeditor/MarkingEditorImport.h"

namespace Import {

namespace {

// The two limits must change together, or the build stops here.
static_assert(MaxRows == MarkingEditorRules::MaxGridRows, "the import takes as many rows as the grid");

ReadResult ReadDocument(const ReadRequest& request, RowSink& sink) {
    // A bad fixed length is refused before the document is opened, so no conversion runs in vain.
    // Without fixed length the text of the length is not looked at.
    if (request.options.fixedLength && !ParseFixedLength(request.options.lengthText))
        return {ReadError::BadLength};
    const Office::DocumentText document = FormatOf(request.path) == FileFormat::Docx
                                              ? Office::ReadDocx(request.path)
                                              : Office::ReadWordDocument(request.path, request.keepWaiting);
    if (!document.Ok())
        return ResultOf(document.failure, document.reason);
    return ReadDocumentText(document.text, request.options, request.codePages.font, sink);
}

ReadResult ReadTables(const ReadRequest& request, SheetChoice& choice, RowSink& sink) {
    const FileFormat format = FormatOf(request.path);
    // CSV shares the kind of the workbooks but has no office source to open, so it is handled
    // before them.
    if (format == FileFormat::Csv) {
        // The single name and index 0 are set before the read, so the choice is filled even when
        // the read fails.
        choice.names = {CsvSheetName(request.path)};
        choice.chosen = 0;
        return ReadCsvFile(request.path, request.codePages, sink);
    }
    const bool database = request.kind == FileKind::Database;
    // For a database the kind alone decides; the format only separates XLSX from the rest, which
    // goes to the XLS reader.
    Office::OpenedSource opened = database ? Office::OpenMdb(request.path, request.keepWaiting)
                                  : format == FileFormat::Xlsx
                                      ? Office::OpenXlsx(request.path, request.keepWaiting)
                                      : Office::OpenXls(request.path, request.keepWaiting);
    if (!opened.source)
        return ResultOf(opened.failure, opened.reason);
    return ReadTable(*opened.source, database ? TableKind::Database : TableKind::Workbook, choice,
                     request.codePages.font, QLocale::system(), sink);
}

} // namespace

FileKind KindOf(const std::string& path) {
    switch (FormatOf(path)) {
    case FileFormat::Xls:
    case FileFormat::Xlsx:
    case FileFormat::Csv:
        return FileKind::Spreadsheet;
    case FileFormat::Doc:
    case FileFormat::Docx:
        return FileKind::Document;
    case FileFormat::Mdb:
        return FileKind::Database;
    case FileFormat::Nvp:
        return FileKind::OldProject;
    case FileFormat::Wscx:
        return FileKind::TagList;
    // Text leaves the switch for the return below it, so that a value outside the enumeration is
    // text as well.
    case FileFormat::Text:
        break;
    }
    return FileKind::Text;
}

FrameChoice FramesOf(FileKind kind) {
    switch (kind) {
    case FileKind::Spreadsheet:
        return {false, SheetsFrame::WorkSheets};
    case FileKind::Database:
        return {false, SheetsFrame::Tables};
    case FileKind::OldProject:
        // The defaults of FrameChoice show neither frame.
        return {};
    case FileKind::Document:
    case FileKind::TagList:
    case FileKind::Text:
        return {true, SheetsFrame::Hidden};
    }
    return {};
}

ReadResult ReadImportFile(const ReadRequest& request, RowSink& sink) {
    switch (request.kind) {
    case FileKind::Document:
        return ReadDocument(request, sink);
    case FileKind::Text:
        return ReadTextFile(request.path, request.options, request.codePages, sink);
    case FileKind::Spreadsheet:
    case FileKind::Database: {
        // A caller without a SheetChoice gets a fresh one for this read only; the names found are
        // dropped with it.
        SheetChoice first;
        return ReadTables(request, request.sheets != nullptr ? *request.sheets : first, sink);
    }
    case FileKind::OldProject:
        return ReadOldProjectFile(request.path, request.codePages, sink);
    case FileKind::TagList:
        return ReadWscxFile(request.path, request.codePages, sink);
    }
    // Reached only with a kind outside the enumeration, since each case above returns.
    return {ReadError::NotADocument};
}

} // namespace Import
