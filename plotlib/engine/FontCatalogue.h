#pragma once

#include "plotlib/engine/CharacterMaps.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {

// The plotter-font catalogue: the names that the font lists use, with the font number each loads and
// the character maps of its texts.

struct PlotterFontInfo {
    const char* name;
    uint32_t highStart; // 0, or 0x80: codes from here on go through the second map
    uint16_t fontNumber;
    const CharacterMap* firstMap;      // null: characters draw their own code
    uint32_t highTable;                // font number for codes from the high start on
    const HighCharacterMap* secondMap; // codes 0x80..0xFF, or null
    uint8_t replacement;               // stands for characters the font cannot show
};

constexpr uint32_t kPlotterFontCount = 65;
constexpr uint32_t kNoHighTable = 38;

std::span<const PlotterFontInfo> PlotterFontCatalogue();

// Catalogue index of a name (exact comparison), or -1.
int FindCatalogueIndex(std::string_view name);

} // namespace Engine
