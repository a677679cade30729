/*
 * Builds at compile time a table of class bits for the 256 byte codes, which the renderer indexes
 * to decide whether a code is drawn, acted on or refused.
 */
#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// The class of every byte of a text: how the character renderer treats it.
namespace CharacterClass {
constexpr uint16_t Drawable = 0x0001;
constexpr uint16_t Bad = 0x0002; // message 270
constexpr uint16_t Control = 0x0004;
constexpr uint16_t MeasuringMark = 0x0008; // starts a measuring-mark sequence
constexpr uint16_t Superscript = 0x0010;
constexpr uint16_t BadInSuperscript = 0x0020; // message 271
constexpr uint16_t PanelIgnored = 0x0040;
} // namespace CharacterClass

constexpr std::array<uint16_t, 256> MakeCharacterClassTable() {
    using namespace CharacterClass;
    std::array<uint16_t, 256> table{};
    // Every code starts as drawable; the assignments below replace that bit rather than add to it,
    // so code 7 is not drawable.
    table.fill(Drawable);
    for (int code : {0, 13, 14, 15}) {
        table[code] = Bad | BadInSuperscript;
    }
    for (int code : {6, 7, 8, 10, 11, 12, 29, 31}) {
        table[code] = Control | BadInSuperscript | PanelIgnored;
    }
    table[9] = Control | BadInSuperscript;
    // These two lack BadInSuperscript because the same codes must get through to end a
    // superscript.
    table[19] = table[20] = Control | Superscript;
    for (int code : {21, 25, 26}) {
        table[code] = MeasuringMark | BadInSuperscript;
    }
    return table;
}

inline constexpr std::array<uint16_t, 256> kCharacterClasses = MakeCharacterClassTable();

constexpr bool IsDrawable(uint8_t code) {
    return (kCharacterClasses[code] & CharacterClass::Drawable) != 0;
}

} // namespace Engine
