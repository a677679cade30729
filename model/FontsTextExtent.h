#pragma once
// Fonts, screen measuring: the extent of a text line in a Qt font made from a marking format, the
// fall-back of the plotter library's measuring (model/FontsTextLength.h), which the model calls.

#include "data/MarkingFormats.h"

#include <cstdint>
#include <string>

class QPaintDevice;

namespace Fonts {

// The width and height of the text (bytes in the current font's code page) in a font of face
// CurrentPlotterFont, character height CellHeight x 100 and mean character width CharWidth x 100
// pixels, the format's weight, italic and underline: micrometres, one pixel standing for one. The
// extent is that of the unrotated line. Both are 0 when the text cannot be measured. device may be
// nullptr (the screen).
void TextExtent(QPaintDevice* device, const MarkingFormat& format, const std::string& text, int32_t& width,
                int32_t& height);
int32_t TextWidth(QPaintDevice* device, const MarkingFormat& format, const std::string& text);

} // namespace Fonts
