#pragma once

#include <cstdint>
#include <span>

namespace Engine {

// The font-file table: for each font number the file that holds the font, how its glyphs are stored
// and the factor applied to requested text heights.

enum class GlyphSourceKind : uint32_t {
    Memory = 1, // glyphs found in the memory image through offset tables
    Files = 2,  // one file per glyph beside the font file
};

struct FontFileInfo {
    uint32_t number;
    GlyphSourceKind sourceKind;
    const uint16_t* codeMap; // 128 glyph-file codes for 0x80..0xFF, or null
    const char* file;        // relative to the fonts folder, "\" separated; empty for no file
    double heightFactor;
    uint32_t flags;
    uint32_t reserved;
};

constexpr uint32_t kRightToLeftFont = 1;
constexpr uint32_t kFontFileCount = 72;

std::span<const FontFileInfo> FontFileTable();

// The record of a font number, or null when the number is not in the table.
const FontFileInfo* FindFontFileInfo(uint32_t number);

} // namespace Engine
