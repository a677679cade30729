#pragma once
// Delimited text with quotes, as the import reads a ".CSV" file: rows of fields handed to a sink.
//
// CR LF, LF and CR end a row; fields are split at every ticked separator; a field that starts with a
// double quote runs to the closing quote, separators and line ends included, and "" inside it stands
// for one quote. The text is decoded as TextDecoding.h says. Bytes below 32 never reach a field: a
// marking line holds none. An empty last row (the file's final line end) is no row.

#include "import/RowSink.h"
#include "import/TextDecoding.h"

#include <filesystem>
#include <string_view>

namespace Import {

struct Separators {
    bool tab = false;
    bool semicolon = false;
    bool comma = false;
    bool space = false;
    bool operator==(const Separators&) const = default;
};

ReadResult SplitDelimitedText(std::string_view bytes, const Separators& separators,
                              const CodePages& codePages, RowSink& sink);
ReadResult ReadDelimitedText(const std::filesystem::path& file, const Separators& separators,
                             const CodePages& codePages, RowSink& sink);

} // namespace Import
