#pragma once
// Program, text fit: whether a text line fits its marking in the current plotter font. The marking
// editor checks its lines with it too; it lives in the model because the model's fitting and pastes
// call it.

#include "data/MarkingFormats.h"

#include <cstdint>
#include <string>

namespace Program {

// The text's length in CurrentPlotterFont at the format's FontHeight and FontWidth, from the plotter
// library; when the library does not measure it (a negative answer), the screen width
// (Fonts::TextWidth). It fits when the length is at most maxWidth for a horizontal working format
// (WorkingMarkingFormat's Rotation 0 or 1800), else at most maxHeight; micrometres. A failure to
// reach the library raises AppError to the caller.
bool CheckTextLength(const std::string& text, const MarkingFormat& format, int32_t maxWidth,
                     int32_t maxHeight);

} // namespace Program
