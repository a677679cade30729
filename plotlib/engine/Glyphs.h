#pragma once

#include "plotlib/engine/CharacterTables.h"

#include <cstdint>

namespace Engine {

// One glyph of the loaded plotter font drawn at the pen: a graphics-state level of its own, the
// lookup through the character table, character distance and kerning against the last glyph, the
// rendering by glyph format and the bold copies of BN.

namespace Glyphs {

constexpr int32_t kMeasureFlag = 0x2000;
// Graphics-state level from which no further glyph level may be pushed.
constexpr uint8_t kMaxGlyphLevel = 7;
// Glyphs that the data of one glyph may draw in all, at every level below it together: a font whose
// glyphs draw each other many times over stops with GlyphNesting instead of drawing for ever.
constexpr uint32_t kMaxGlyphsInsideAGlyph = 4096;

constexpr uint16_t kFormatProgram = 0;
constexpr uint16_t kFormatHpgl = 1;
constexpr uint16_t kFormatStrokes = 2;

// code: a character code, or in glyph-number mode a shaped glyph number up to 0xFFFF. A glyph beyond
// the width table advances by what its own data moves.
int16_t DrawGlyph(uint16_t code, int32_t flags, uint32_t glyphNumberMode);
// Draws the glyph's data by its format, or (advanceOnly) only moves the pen by its advance.
int16_t RenderGlyphData(uint16_t code, const CharacterTables::GlyphProgram& glyph, bool advanceOnly);

// The text-output export marks the start of a new text: the next glyph starts at its ink.
void MarkNewText();
// No glyph to kern against (a new text, a new table).
void ForgetLastGlyph();

} // namespace Glyphs

} // namespace Engine
