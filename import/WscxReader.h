#pragma once
// The texts of a WSCX file, a tagged text file of one text block a tag: one row a tag, its text in
// column 1. Lines are trimmed of blanks; a line holding "<TextContent>" opens a block, whose first
// line holding "<String>" gives the text, from just after it up to the next "</" on that line (the
// rest of the line without one), character references left as they stand; the block ends there or at
// a line holding "</TextContent>" without a row. A line holding "<EmptyContent>" is a tag without
// text, an empty row. Empty rows after the last text are dropped and one empty row is kept after it
// (the grid's row count is that of the last text row). The end of the file inside a block fails the
// read (BadDocument); the rows before stay. The text is decoded as TextDecoding.h says.

#include "import/RowSink.h"
#include "import/TextDecoding.h"

#include <filesystem>
#include <string_view>

namespace Import {

ReadResult SplitWscx(std::string_view bytes, const CodePages& codePages, RowSink& sink);
ReadResult ReadWscxFile(const std::filesystem::path& file, const CodePages& codePages, RowSink& sink);

} // namespace Import
