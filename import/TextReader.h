#pragma once
// The readers of text files and of a document's plain text: line by line into rows (TextSplitter.h)
// handed to a sink (RowSink.h).
//
// Text file: CR LF, LF and CR end a line (a final line end makes no empty line); every character
// below 32 is removed from a line, except tabs where they separate fields. An empty file is read
// without touching the sink. A file over MaxFileBytes fails before anything is read. A file that
// holds a NUL byte, or more control characters than others, is read all the same and marked notText
// (LooksLikeNoText): the operator is warned that it is most likely no text file.
//
// Document text (UTF-8, the form platform/office gives: paragraphs and table rows end with CR LF,
// table cells are separated by tabs): only CR LF ends a line, and a last line without it is a line
// too; tabs are removed unless they separate fields, other control characters stay.

#include "import/RowSink.h"
#include "import/TextDecoding.h"
#include "import/TextSplitter.h"

#include <filesystem>
#include <string_view>

namespace Import {

ReadResult ReadTextFile(const std::filesystem::path& file, const TextOptions& options,
                        const CodePages& codePages, RowSink& sink);
// The same over the bytes of a file already read.
ReadResult ReadTextBytes(std::string_view bytes, const TextOptions& options, const CodePages& codePages,
                         RowSink& sink);
// A document's text; options.other is in the font's code page like every field.
ReadResult ReadDocumentText(std::string_view text, const TextOptions& options, int32_t fontCodePage,
                            RowSink& sink);

// Whether bytes read as text hold a NUL byte, or control characters (below 32, but tab, line feed,
// carriage return and form feed) in more than half their bytes.
bool LooksLikeNoText(std::string_view bytes);

} // namespace Import
