#pragma once
// Delimited text as the import dialog reads it: rows of fields. Plain code over the code-page
// conversion only, so that the fuzz preset builds it alone.
//
// CR LF, LF and CR end a row; fields are split at every ticked separator; a field that starts with a
// double quote runs to the closing quote, separators and line ends included, and "" inside it stands
// for one quote. A UTF-8 file (a leading byte-order mark is skipped) is converted into the font's code
// page, leaving out characters the code page lacks; any other file is taken as bytes of that code
// page. Bytes below 32 never reach a field: a marking line holds none. An empty last row (the file's
// final line end) is no row.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Import {

// The largest file read, and the most rows taken (as many as the marking editor's grid takes).
inline constexpr std::uintmax_t MaxFileBytes = 64u * 1024u * 1024u;
inline constexpr int32_t MaxRows = 100000;

struct Separators {
    bool tab = false;
    bool semicolon = false;
    bool comma = false;
    bool space = false;
    bool operator==(const Separators&) const = default;
};

enum class ReadError { None, CannotOpen, TooLarge, TooManyRows };

struct ImportTable {
    std::vector<std::vector<std::string>> rows;
    ReadError error = ReadError::None;
    // The widest row's number of fields.
    int32_t Columns() const;
};

// Splits file bytes into rows (the rules above).
ImportTable SplitDelimitedText(const std::string& bytes, const Separators& separators, int32_t codePage);
// Reads the file and splits it; a failure leaves no rows and says why.
ImportTable ReadDelimitedText(const std::filesystem::path& file, const Separators& separators,
                              int32_t codePage);

} // namespace Import
