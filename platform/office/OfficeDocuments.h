#pragma once
// The plain text of word-processor documents, in place of the word processor's own automation: the
// text the import reads lines and fields from. No Qt; no clipboard is used.
//
// The text is UTF-8. Every paragraph ends with CR LF, so does every table row, whose cells are
// separated by tabs.
//
// ".docx" (ReadDocx): the main story of word/document.xml, read from the zip with libzip and parsed
// with libxml2 without network access and without substituting entities. A paragraph (w:p) ends a
// line; w:t gives text, w:tab a tab, w:br and w:cr a line end (a blank inside a table cell, which
// keeps its row on one line), a page break a form feed; the paragraphs of one table cell are joined
// by a blank. Deleted text (w:delText), field instructions (w:instrText), the fallback content of
// alternatives (mc:Fallback) and text boxes (other stories) are left out. The document part is
// refused above MaxPartBytes before it is inflated.
//
// ".doc" (ReadWordDocument): the program catdoc, run as an argument list without a shell
// ("catdoc -a -w -d utf-8"), for Word (OLE compound) and RTF files only: catdoc would pass any other
// file through as it is. It reads the file on its standard input.
//
// Both take only a regular file of at most MaxDocumentBytes, opened once (OfficeFiles.h): the zip is
// read from that descriptor, and catdoc is given it as its standard input, so that a file swapped for
// another after the check is never the one read. catdoc is stopped after ConverterTimeout or when its
// output passes MaxOutputBytes; its LF line ends become CR LF.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Office {

inline constexpr std::size_t MaxPartBytes = 64u * 1024u * 1024u;
inline constexpr std::size_t MaxOutputBytes = 64u * 1024u * 1024u;
inline constexpr long MaxDocumentBytes = 256L * 1024 * 1024;
// How long catdoc, and a child reader of an .xls or .mdb file, may take.
inline constexpr std::chrono::seconds ConverterTimeout{30};
// How often a waiting read asks whether to go on.
inline constexpr std::chrono::milliseconds WaitStep{50};

enum class Failure {
    None,
    CannotOpen,      // the file is missing, unreadable or no regular file
    NotADocument,    // not a zip, or not a Word or RTF file
    MissingPart,     // a zip without word/document.xml
    TooLarge,        // the file, the document part or the converter's output is over its cap
    BadXml,          // the document part is no well-formed XML
    NoConverter,     // catdoc cannot be started
    ConverterFailed, // catdoc ended with an error or a signal
    TimedOut,        // catdoc did not finish in time
    Stopped,         // the caller asked to stop
    BadContent,      // a workbook or database whose parts break their own rules
    TooManyCells,    // a sheet or table read up to its bound of cells (Tables.h); the rows before stay
    TooMuchText,     // a sheet or table read up to its bound of text (Tables.h); the rows before stay
    // Stays the last: the answers of the child readers are checked against it.
    Protected, // a workbook or database protected by a password
};

struct DocumentText {
    Failure failure = Failure::None;
    std::string text{};
    // Why a file was not opened (CannotOpen, TooLarge), in the words that follow its name: "it is not
    // a regular file".
    std::string reason{};
    bool Ok() const { return failure == Failure::None; }
};

DocumentText ReadDocx(const std::filesystem::path& file);
// The same over a docx file's bytes in memory.
DocumentText ReadDocxBytes(std::string_view bytes);

// Called every WaitStep while catdoc runs or a workbook is parsed; false stops it (Failure::Stopped).
using KeepWaiting = std::function<bool()>;
DocumentText ReadWordDocument(const std::filesystem::path& file, const KeepWaiting& keepWaiting = {});

// Whether the file's first bytes are those of an OLE compound file (D0 CF 11 E0 A1 B1 1A E1) or of
// RTF ("{\rtf").
bool IsWordOrRtf(std::string_view head);
// catdoc's output as document text: each LF not after a CR becomes CR LF.
std::string ConverterText(std::string_view output);

} // namespace Office
