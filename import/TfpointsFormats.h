#pragma once
// The text formats of a Tfpoints file converted into marking formats: millimetres written with "."
// or "," into micrometres and tenths, the pen, tool and immersion tables, the allowed speeds, and the
// font's metrics for the display height and width.

#include "data/MarkingFormats.h"
#include "import/TfpointsReader.h"

#include <functional>
#include <string>

namespace Import {

// Makes the named plotter font the current font (FontProperties); false when it is not found.
using FontLoader = std::function<bool(const std::string& fontName)>;

// Fills the reset format from the file's one, field by field: false at the first value that the
// conversion rejects, the fields before it kept. An empty FontType is standardFont. Throws AppError
// for a decimal value without a digit before or after its separator, and for a FontHeight, FontWidth,
// LineDistance or AlignmentDistance that is no number.
bool ConvertTfpointsFormat(const TfpointsFormat& source, const std::string& standardFont,
                           const FontLoader& loadFont, MarkingFormat& format);

} // namespace Import
