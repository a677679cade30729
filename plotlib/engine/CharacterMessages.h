#pragma once

#include <cstdint>

namespace Engine {

// Message codes of the character renderer and the glyph drawing.
namespace CharacterMessages {
constexpr uint16_t NotDrawable = 0x0102;        // also a bad WRITE argument
constexpr uint16_t SuperscriptTooHigh = 0x0105; // superscript above 20 mm
constexpr uint16_t GlyphNesting = 0x0106;       // glyphs nested beyond graphics level 7
constexpr uint16_t BadCharacter = 0x010E;
constexpr uint16_t BadInSuperscript = 0x010F;
constexpr uint16_t BadMeasuringMark = 0x0110;
constexpr uint16_t OutsideClipWindow = 0x0111;
constexpr uint16_t UndefinedString = 0x0401;
} // namespace CharacterMessages

} // namespace Engine
