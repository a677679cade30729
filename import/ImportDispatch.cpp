#include "import/ImportDispatch.h"

#include "import/DelimitedText.h"
#include "import/TextReader.h"
#include "markingeditor/MarkingEditorImport.h"

namespace Import {

namespace {

static_assert(MaxRows == MarkingEditorRules::MaxGridRows, "the import takes as many rows as the grid");

ReadError ErrorOf(Office::Failure failure) {
    switch (failure) {
    case Office::Failure::None:
    case Office::Failure::Stopped:
        return ReadError::None;
    case Office::Failure::CannotOpen:
        return ReadError::CannotOpen;
    case Office::Failure::NotADocument:
        return ReadError::NotADocument;
    case Office::Failure::MissingPart:
    case Office::Failure::BadXml:
    case Office::Failure::ConverterFailed:
        return ReadError::BadDocument;
    case Office::Failure::TooLarge:
        return ReadError::TooLarge;
    case Office::Failure::NoConverter:
        return ReadError::NoConverter;
    case Office::Failure::TimedOut:
        return ReadError::TimedOut;
    }
    return ReadError::BadDocument;
}

ReadResult ReadDocument(const ReadRequest& request, RowSink& sink) {
    if (request.options.fixedLength && !ParseFixedLength(request.options.lengthText))
        return {ReadError::BadLength};
    const Office::DocumentText document = MarkingEditorRules::ImportEnding(request.path) == "DOCX"
                                              ? Office::ReadDocx(request.path)
                                              : Office::ReadWordDocument(request.path, request.keepWaiting);
    if (document.failure == Office::Failure::Stopped)
        return {ReadError::None, true};
    if (!document.Ok())
        return {ErrorOf(document.failure)};
    return ReadDocumentText(document.text, request.options, request.codePages.font, sink);
}

} // namespace

FileKind KindOf(const std::string& path) {
    const std::string ending = MarkingEditorRules::ImportEnding(path);
    if (ending == ".CSV")
        return FileKind::DelimitedText;
    if (ending == ".XLS" || ending == "XLSX")
        return FileKind::Spreadsheet;
    if (ending == ".DOC" || ending == "DOCX")
        return FileKind::Document;
    if (ending == ".MDB")
        return FileKind::Database;
    if (ending == ".NVP")
        return FileKind::OldProject;
    if (ending == "WSCX")
        return FileKind::TagList;
    return FileKind::Text;
}

bool IsReadable(FileKind kind) {
    return kind == FileKind::DelimitedText || kind == FileKind::Document || kind == FileKind::Text;
}

FrameChoice FramesOf(FileKind kind) {
    switch (kind) {
    case FileKind::Spreadsheet:
        return {false, SheetsFrame::WorkSheets, false};
    case FileKind::Database:
        return {false, SheetsFrame::Tables, false};
    case FileKind::OldProject:
        return {};
    case FileKind::DelimitedText:
        return {true, SheetsFrame::Hidden, false};
    case FileKind::Document:
    case FileKind::TagList:
    case FileKind::Text:
        return {true, SheetsFrame::Hidden, true};
    }
    return {};
}

ReadResult ReadImportFile(const ReadRequest& request, RowSink& sink) {
    switch (request.kind) {
    case FileKind::DelimitedText:
        if (!request.options.fixedLength) {
            const TextOptions& o = request.options;
            return ReadDelimitedText(request.path, {o.tab, o.semicolon, o.comma, o.space}, request.codePages,
                                     sink);
        }
        return ReadTextFile(request.path, request.options, request.codePages, sink);
    case FileKind::Document:
        return ReadDocument(request, sink);
    case FileKind::Text:
        return ReadTextFile(request.path, request.options, request.codePages, sink);
    case FileKind::Spreadsheet:
    case FileKind::Database:
    case FileKind::OldProject:
    case FileKind::TagList:
        break;
    }
    return {ReadError::NotADocument};
}

} // namespace Import
