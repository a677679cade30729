#pragma once

#include "tools/fontbuilder/HersheyFont.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Writes a plotter-font memory image: one character-table block whose set-up program points the
// glyph lookup (IT, IR) at an offset table, the measuring at a width table (IW) and the kerning at a
// pair list (KP), followed by one command-language program per glyph.

struct FontImageSpec {
    std::string blockName;         // up to 11 characters
    double unitsPerHersheyUnit;    // glyph units (a tenth of the character height) per Hershey unit
    double baseline;               // Hershey y of the baseline
    std::map<int, Outline> glyphs; // by character code 0..255
    bool kerning = false;          // a pair list for the common Latin pairs (KP)
};

// Layout of the first 64-kilobyte section.
constexpr uint32_t kWidthTableAt = 0x0100;
constexpr uint32_t kOffsetTableAt = 0x0700;
constexpr uint32_t kHighTableAt = 0x0900;
constexpr uint32_t kPairListAt = 0x0A00;
constexpr uint32_t kFirstGlyphAt = 0x0B00;
constexpr uint16_t kAdvanceDivisor = 1000;

// The glyph's program: pen-up moves and strokes as relative S moves from the glyph origin (left
// bearing line on the baseline), ending on the baseline at the advance. Values are glyph units with
// at most three decimals; positions are rounded absolutely so that rounding never accumulates.
std::string GlyphProgram(const Outline& outline, double unitsPerHersheyUnit, double baseline);

// The image; throws std::runtime_error when it does not fit the memory image or a width overflows.
std::vector<uint8_t> BuildFontImage(const FontImageSpec& spec);
