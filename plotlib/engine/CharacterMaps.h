#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// Character maps of the plotter-font catalogue. An entry says which glyph of which font number draws
// a character code.

struct CharacterMapEntry {
    uint8_t character; // glyph code in the font named by table
    uint8_t table;     // font number, or one of the special tables below
};

constexpr uint8_t kOwnTable = 0;       // the font's own number (the high table for second maps)
constexpr uint8_t kBasicTable = 254;   // the font's own number when that is 1 or 39, else font 7
constexpr uint8_t kNoGlyphTable = 255; // no glyph: a blank of font 13
constexpr uint8_t kBlankFont = 13;
constexpr uint8_t kBasicFont = 7;
constexpr uint8_t kSymbolFont = 10;
constexpr uint8_t kEqualsSignFont = 39; // "=" mapped to table 1 is taken from this font

using CharacterMap = std::array<CharacterMapEntry, 256>;
using HighCharacterMap = std::array<CharacterMapEntry, 128>;

namespace CharacterMaps {

extern const CharacterMap M1;  // standard map of the single-byte fonts
extern const CharacterMap M2;  // first map of the national variants
extern const CharacterMap M6;  // symbol map
extern const CharacterMap M11; // standard map of the decorative fonts
extern const CharacterMap M12; // map of the technical sans fonts

// Second maps of the national variants (codes 0x80..0xFF).
extern const HighCharacterMap M3;  // Cyrillic
extern const HighCharacterMap M4;  // Eastern European
extern const HighCharacterMap M5;  // Greek
extern const HighCharacterMap M7;  // Turkish
extern const HighCharacterMap M8;  // Western European
extern const HighCharacterMap M9;  // Baltic
extern const HighCharacterMap M10; // Hebrew

} // namespace CharacterMaps

} // namespace Engine
