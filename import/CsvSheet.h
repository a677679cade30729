#pragma once
// A ".CSV" file read as a workbook of one sheet named after the file's base name. Its separator is the
// semicolon when the first line holds more semicolons than commas outside quotes, else the comma; the
// fields are split as delimited text (DelimitedText.h) and stay text. The window's separator options
// do not apply. Bytes that look like no text are marked as the text reader marks them (TextReader.h).

#include "import/DelimitedText.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Import {

Separators CsvSeparator(std::string_view bytes);
std::string CsvSheetName(const std::filesystem::path& file);
ReadResult SplitCsv(std::string_view bytes, const CodePages& codePages, RowSink& sink);
ReadResult ReadCsvFile(const std::filesystem::path& file, const CodePages& codePages, RowSink& sink);

} // namespace Import
