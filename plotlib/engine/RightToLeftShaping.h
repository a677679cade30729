#pragma once

#include <cstdint>

namespace Engine {

// Room the caller provides for the glyph numbers of one shaped text.
constexpr int kMaxShapedGlyphs = 1024;

// A right-to-left text (NUL-terminated bytes of the Arabic code page, Windows-1256) shaped into
// the glyph numbers of the configured TrueType face, in display order: at most kMaxShapedGlyphs
// written to glyphs. Returns how many; 0 for an empty text and on failure (a missing face, a text
// that cannot be converted), after which nothing is drawn or measured.
uint16_t ShapeRightToLeftText(const char* text, uint16_t* glyphs);

} // namespace Engine
