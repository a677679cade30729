#pragma once
// Fitting a copied format to the marking that receives it: the line capacity, the font height
// lowered to the marking's limits, the screen font, the line distance and the fit of every line.
// The pastes of copied markings, of all markings of a tag and of clipboard text share these steps.
// WorkingMarkingFormat (WorkingRadialMarkingFormat) is the scratch record; the current plotter font
// and FontProperties are those of the last format fitted.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

namespace project {

enum class FitResult {
    Written,
    TooManyLines, // the target has been cleared
    FontFailed,   // the font's properties could not be read (reported); the target is unchanged
};

// lastFont is the font whose properties are loaded; it is loaded only when the format's differs.
FitResult FitMarking(MarkingRecord& target, const MarkingFormat& format, const MarkingLines& lines,
                     std::string& lastFont);
FitResult FitRadialMarking(RadialMarkingRecord& target, const RadialMarkingFormat& format,
                           const MarkingLines& lines, std::string& lastFont);

// Whether the line fits a marking of the size in WorkingMarkingFormat: measured by the plotter
// library along the lines (the width of a horizontal format), by the printer's text check on
// printer projects.
bool LineFits(const std::string& line, int32_t width, int32_t height);

// The line distance of lineCount lines of fontHeight in space, never raised: the gap left between the
// lines, in whole steps of LineDistanceStep (at least 1) tenths of a millimetre.
int32_t FittedLineDistance(int32_t lineDistance, int32_t fontHeight, int32_t lineCount, int32_t space);

// A horizontal format: its lines run along the marking's width.
bool IsHorizontal(const MarkingFormat& format);

} // namespace project
