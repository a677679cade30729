#pragma once

#include <cstdint>

// The interpreter's three setting records that the transforms are built from. The interpreter owns
// the instances; its reset copies them from these defaults.

struct GraphicsState {
    double Rotation = 0.0; // degrees
    double Scale = 1.0;
    double XFactor = 1.0;
    double YFactor = 1.0;
    uint8_t Mirror = 0;
};

// The bits of TextState::TextFlags.
namespace TextFlag {
inline constexpr uint16_t TableSpacing = 0x0001; // CP: glyphs of the offset-table pair, blank advances
inline constexpr uint16_t Kerning = 0x0002;      // SP
inline constexpr uint16_t BaseFromPen = 0x0004;  // BT: the text base point is taken from the pen
inline constexpr uint16_t AbsoluteLineDistance = 0x0008; // LDA (LDR clears it)
inline constexpr uint16_t Proportional = 0x0010;         // PR: stored only
inline constexpr uint16_t Underline = 0x0020;            // UL
} // namespace TextFlag

struct TextState {
    double GlyphUnitX = 0.1;
    double GlyphUnitY = 0.1;
    double CharacterHeight = 3.5; // mm
    double WidthFactor = 1.0;
    double LineDistance = 5.6; // mm
    double LineFactor = 1.6;
    int32_t BaseX = 0; // internal units
    int32_t BaseY = 0;
    int32_t LineStartX = 0;
    int32_t LineStartY = 0;
    uint16_t Slant = 9000; // 1/100 degree, 9000 = upright
    uint16_t TextFlags = 0x12;
    uint16_t BnCount = 0;
    int16_t BnX = 0;
    int16_t BnY = 0;
    int16_t CharacterDistance = 0;
    uint8_t TableMark = 0;
};

struct LineTypeState {
    double PatternUnit = 1.0;   // mm
    double PatternLength = 1.0; // mm
    uint16_t LineType = 1;      // 1 = solid
};
