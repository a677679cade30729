#pragma once

#include "plotlib/engine/Vectors.h"

#include <cstdint>

namespace Engine {

// Kerning of a glyph against the glyph drawn before it: through the pair list of KP (it takes
// precedence) or the class table of IU with its 16 x 16 matrix of 4-bit values.

namespace Kerning {

// Moves the pen before the glyph code when the last glyph was drawn with the same settings and the
// pen still stands where it ended.
void ApplyKerning(uint16_t code);
void RecordLastGlyph(uint16_t code, IntVector end);
void ForgetLastGlyph();

} // namespace Kerning

} // namespace Engine
