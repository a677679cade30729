#pragma once
// The section "[MARKINGPARAMETER]" of Import.ini: the marking format that the project importers give
// every text they write. The reader takes exactly eighteen key lines after the header (empty lines
// and lines with ";" in the first column skipped) and never reads beyond them.

#include "data/MarkingFormats.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Import {

// The key-line sections of Import.ini ("[MARKINGPARAMETER]", "[PROJECT]"): the index of the line after
// the first header at or after from, a line that trimmed of spaces and upper-cased is header (given
// upper-case). Throws AppError (input past the end of the file) when there is none.
std::size_t KeySectionBody(const std::vector<std::string>& lines, std::size_t from, std::string_view header);
// The next key line from next on, empty lines and lines with ";" in the first column skipped; next is
// moved past it. Throws AppError (input past the end of the file) when the lines end first.
std::string_view NextKeyLine(const std::vector<std::string>& lines, std::size_t& next);

struct KeyValue {
    std::string_view key;   // before the first "=", as it stands
    std::string_view value; // after it
};
// The next key line (NextKeyLine) cut at its first "=". Throws AppError (invalid procedure call)
// when it holds none.
KeyValue NextKeyValue(const std::vector<std::string>& lines, std::size_t& next);

// The number of key lines of the section.
inline constexpr int MarkingParameterKeys = 18;

// Fills format (reset by the caller) from the lines of the file: with a section name, from the first
// "[MARKINGPARAMETER]" header after the first line that is "[" section "]" exactly; else from the first
// such header (trimmed, any case). textLineDistance is left as read (the gap in 1/10 mm, in
// LinePitch), textRotation stored in tenths of a degree. False at a key none of the eighteen (keys
// compared case-sensitively after trimming), what was read before kept. Throws AppError when the
// header is missing, the lines end before eighteen key lines, a key line has no "=" or a value is
// no whole number or does not fit its field.
bool ReadMarkingParameters(const std::vector<std::string>& lines, const std::string& section,
                           MarkingFormat& format);

} // namespace Import
