#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Glyphs in stroke byte code: opcodes with big-endian operands for pen-up moves and strokes, a
// divisor of the coordinates, repeats and checksummed stretches.

constexpr int16_t kStrokeGlyphBad = -2;
constexpr int16_t kStrokeGlyphNoMove = 1;

// Draws the glyph at the pen through the text transform: the last move's result, 1 for a glyph with
// neither a move nor a checksum, -2 for a bad opcode, a failed checksum, or an operand or a checksum
// stretch that would reach past the glyph's length bytes.
int16_t RenderStrokeGlyph(const uint8_t* bytes, size_t length);

} // namespace Engine
