#pragma once

#include "plotlib/engine/Vectors.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

// Glyphs in HP-GL (glyph format 1), drawn at the pen through the glyph transform (the text
// transform in 1/100 of its units). This entry knows PU, PD, PA and PR with their coordinate pairs;
// the HP-GL file reader takes it over with the whole language.

int16_t RenderHpglGlyph(const char* text, size_t length, double scale, UserVector offset);

} // namespace Engine
