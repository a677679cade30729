/*
 * Maps plotter font names to the font numbers, character maps and replacement code used for their
 * texts. The data is one constant table, handed out whole as a span or searched by name. A row's
 * position is its catalogue index, so reordering rows changes the index that a name yields. The
 * index is not the font number: "Oem_Symbols" is at index 61 but loads font 12.
 */
#include "plotlib/engine/FontCatalogue.h"

#include <array>

namespace Engine {

namespace {

using namespace CharacterMaps;

// Fills the high-table column of rows without a second font; those rows also have a high start of
// 0 and no second map.
constexpr uint32_t N = kNoHighTable;

// Rows with high start 0x80 split the codes between two fonts. For "ISO_3098_cyr", code 0x41 goes
// through M2 to font 13, and code 0xC0 through M3 to font 17. The ISO rows of this kind share font
// 13 and differ in their upper half. The row count must equal kPlotterFontCount: surplus rows do
// not compile, and lacking ones would leave null names, which the search cannot compare.
const std::array<PlotterFontInfo, kPlotterFontCount> kCatalogue{{
    {"Block_Light", 0, 1, &M1, N, nullptr, 168},
    {"DIN_1451eng", 0, 2, &M1, N, nullptr, 168},
    {"DIN_1451", 0, 3, &M1, N, nullptr, 168},
    {"Era_Opt", 0, 4, &M1, N, nullptr, 168},
    {"Frutiger_", 0, 5, &M1, N, nullptr, 168},
    {"Futura_Pen", 0, 6, &M1, N, nullptr, 168},
    {"HP_2", 0, 7, &M1, N, nullptr, 168},
    {"ISO_3098", 0, 8, &M1, N, nullptr, 168},
    {"Universal_", 0, 9, &M1, N, nullptr, 168},
    {"ISO_3098_cyr", 0x80, 13, &M2, 17, &M3, 160},
    {"ISO_3098_ee", 0x80, 13, &M2, 15, &M4, 187},
    {"User_Symbols", 0, 11, &M1, N, nullptr, 32},
    {"ISO_3098_gr", 0x80, 13, &M2, 18, &M5, 175},
    {"Plotter_Symbols", 0, 10, &M6, N, nullptr, 175},
    {"ISO_3098_tr", 0x80, 13, &M2, 20, &M7, 175},
    {"ISO_3098_we", 0x80, 13, &M2, 21, &M8, 175},
    {"ISO_3098_bal", 0x80, 13, &M2, 16, &M9, 160},
    {"ISO_3098_arab", 0, 14, nullptr, N, nullptr, 168},
    {"ISO_3098_heb", 0x80, 13, &M2, 19, &M10, 175},
    {"Block_Medium", 0, 22, &M11, N, nullptr, 62},
    {"Block_Outline", 0, 23, &M11, N, nullptr, 62},
    {"Bonne_", 0, 24, &M11, N, nullptr, 62},
    {"English_Oldstyle", 0, 25, &M11, N, nullptr, 62},
    {"Frutiger_55", 0, 26, &M11, N, nullptr, 62},
    {"Futura_Round_Pen", 0, 27, &M11, N, nullptr, 62},
    {"Garamond_", 0, 28, &M11, N, nullptr, 62},
    {"Gothic_", 0, 29, &M11, N, nullptr, 62},
    {"Mascot_", 0, 30, &M11, N, nullptr, 62},
    {"Romanic_", 0, 31, &M11, N, nullptr, 62},
    {"Tectona_", 0, 32, &M11, N, nullptr, 62},
    {"Times_Pen", 0, 33, &M11, N, nullptr, 62},
    {"Univers_57", 0, 34, &M11, N, nullptr, 62},
    {"Wire_99", 0, 35, &M11, N, nullptr, 62},
    {"Script_", 0, 36, &M11, N, nullptr, 62},
    {"English_Handwriting", 0, 37, &M11, N, nullptr, 62},
    {"Block_Light_bal", 0x80, 39, &M2, 40, &M9, 160},
    {"Block_Light_tr", 0x80, 39, &M2, 42, &M7, 175},
    {"Block_Light_we", 0x80, 39, &M2, 43, &M8, 175},
    {"Block_Light_ee", 0x80, 39, &M2, 41, &M4, 187},
    {"Symbols_1", 0, 56, nullptr, N, nullptr, 127},
    {"Symbols_2", 0, 57, nullptr, N, nullptr, 127},
    {"Arial_plot-grav_bal", 0, 48, nullptr, N, nullptr, 127},
    {"Arial_plot-grav_cyr", 0, 49, nullptr, N, nullptr, 127},
    {"Arial_plot-grav_ee", 0, 50, nullptr, N, nullptr, 127},
    {"Arial_plot-grav_gr", 0, 51, nullptr, N, nullptr, 127},
    {"Arial_plot-grav_tr", 0, 52, nullptr, N, nullptr, 127},
    {"Arial_plot-grav_we", 0, 53, nullptr, N, nullptr, 127},
    {"IEC60417_1", 0, 58, nullptr, N, nullptr, 127},
    {"IEC60417_2", 0, 59, nullptr, N, nullptr, 127},
    {"IEC60417_3", 0, 60, nullptr, N, nullptr, 127},
    {"IEC60417_4", 0, 61, nullptr, N, nullptr, 127},
    {"IEC60417_5", 0, 62, nullptr, N, nullptr, 127},
    {"IEC60417_6", 0, 63, nullptr, N, nullptr, 127},
    {"IEC60417_7", 0, 64, nullptr, N, nullptr, 127},
    {"IEC60417_8", 0, 65, nullptr, N, nullptr, 127},
    {"IEC60417_9", 0, 66, nullptr, N, nullptr, 127},
    {"IEC60417_10", 0, 67, nullptr, N, nullptr, 127},
    {"IEC60417_11", 0, 68, nullptr, N, nullptr, 127},
    {"Arial_plot-grav", 0, 54, &M12, N, nullptr, 168},
    {"Arial_plot-grav_light", 0, 55, &M12, N, nullptr, 168},
    {"Txt_we", 0, 69, nullptr, N, nullptr, 175},
    {"Oem_Symbols", 0, 12, &M1, N, nullptr, 32},
    {"Block_Medium_cyr", 0, 70, nullptr, N, nullptr, 62},
    {"Chinese_Symbols", 0, 71, nullptr, N, nullptr, 182},
    {"Chinese_Symbols_Deco", 0, 72, nullptr, N, nullptr, 182},
}};

} // namespace

std::span<const PlotterFontInfo> PlotterFontCatalogue() {
    // The span refers to the static table, so it stays valid for the whole run and nothing is
    // copied.
    return kCatalogue;
}

// Capitals and trailing underscores count: "Frutiger_" gives 4, while "Frutiger" gives -1. Test
// for -1 before using the result as an index into the catalogue.
int FindCatalogueIndex(std::string_view name) {
    for (size_t i = 0; i < kCatalogue.size(); ++i) {
        if (name == kCatalogue[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Engine
