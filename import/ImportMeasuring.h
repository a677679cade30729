#pragma once
// The fit test of the project importers: a text line measured by the plotter library in its plotter
// font fits when its length is at most the room; a length the library cannot measure (a negative
// answer) counts as fitting, since the importers write every text all the same.

#include <cstdint>
#include <string>

namespace Import {

// Whether the line (bytes in the font's code page) fits into room micrometres in the font (its
// display name; a symbol font's becomes its library name, as CurrentPlotterFont) at the capital
// height (1/10 mm) and character width (per cent). A failure to reach the library throws AppError.
bool LineFits(const std::string& line, const std::string& fontName, int32_t fontHeight, int32_t widthPercent,
              int32_t room);

} // namespace Import
