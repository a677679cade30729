/*
 * Lists the font files by font number, each with its source kind, file name and numeric settings.
 * The font numbers in the plotter-font catalogue, both for the first and for the high table, refer
 * to this numbering. Lookup is plain indexing rather than a search, which works only while the
 * numbers run without gaps; a check at compile time enforces that. The table is constant, so
 * pointers and spans into it stay valid for the whole run.
 */
#include "plotlib/engine/FontFiles.h"

#include <array>

namespace Engine {

namespace {

// Short names keep the table rows readable. Rows marked M name no subfolder, while each row marked
// F does.
constexpr GlyphSourceKind M = GlyphSourceKind::Memory;
constexpr GlyphSourceKind F = GlyphSourceKind::Files;

// File names are relative and use "\", written doubled in the source. The subfolder is part of the
// identity: fonts 54 and 55 both end in tech.bin and differ only in their folder. The third column
// is null in every row, and font 14 is the only one with a value other than 0 in the last two
// columns. A new font goes at the end with the next number, and kFontFileCount has to grow with
// it.
constexpr std::array<FontFileInfo, kFontFileCount> kFontFiles{{
    {1, M, nullptr, "bll.bin", 0.9, 0, 0},
    {2, M, nullptr, "din1451e.bin", 1.04651163, 0, 0},
    {3, M, nullptr, "din1451i.bin", 1.04651163, 0, 0},
    {4, M, nullptr, "eraopt.bin", 0.9, 0, 0},
    {5, M, nullptr, "frutiger.bin", 0.989010989, 0, 0},
    {6, M, nullptr, "futura.bin", 0.947368421, 0, 0},
    {7, M, nullptr, "hp2.bin", 0.9, 0, 0},
    {8, M, nullptr, "iso3098i.bin", 1.0, 0, 0},
    {9, M, nullptr, "uni.bin", 1.0, 0, 0},
    {10, M, nullptr, "talsym.bin", 0.9, 0, 0},
    {11, M, nullptr, "user_sym.bin", 0.9, 0, 0},
    {12, M, nullptr, "OEM_sym.bin", 0.9, 0, 0},
    {13, M, nullptr, "isoa.bin", 1.0, 0, 0},
    {14, F, nullptr, "iso\\ar.bin", 1.0, 3, 0},
    {15, M, nullptr, "isoa_e.bin", 1.0, 0, 0},
    {16, M, nullptr, "isoa_b.bin", 1.0, 0, 0},
    {17, M, nullptr, "isoa_c.bin", 1.0, 0, 0},
    {18, M, nullptr, "isoa_g.bin", 1.0, 0, 0},
    {19, M, nullptr, "isoa_h.bin", 1.0, 0, 0},
    {20, M, nullptr, "isoa_t.bin", 1.0, 0, 0},
    {21, M, nullptr, "isoa_w.bin", 1.0, 0, 0},
    {22, M, nullptr, "blm.bin", 0.9, 0, 0},
    {23, M, nullptr, "blo.bin", 0.9, 0, 0},
    {24, M, nullptr, "bonne.bin", 0.9, 0, 0},
    {25, M, nullptr, "engl_old.bin", 0.92307, 0, 0},
    {26, M, nullptr, "f5590.bin", 0.932642487, 0, 0},
    {27, M, nullptr, "futur_rd.bin", 0.983606557, 0, 0},
    {28, M, nullptr, "garamond.bin", 0.9, 0, 0},
    {29, M, nullptr, "gothic.bin", 0.9, 0, 0},
    {30, M, nullptr, "mascot.bin", 0.918367347, 0, 0},
    {31, M, nullptr, "romanic.bin", 0.916777019, 0, 0},
    {32, M, nullptr, "tectona.bin", 0.947368421, 0, 0},
    {33, M, nullptr, "times_p.bin", 0.932642487, 0, 0},
    {34, M, nullptr, "univer57.bin", 0.927835052, 0, 0},
    {35, M, nullptr, "wire99.bin", 0.9, 0, 0},
    {36, M, nullptr, "script.bin", 0.9, 0, 0},
    {37, M, nullptr, "eng.bin", 0.9, 0, 0},
    {38, M, nullptr, "", 1.0, 0, 0},
    {39, M, nullptr, "blla.bin", 0.9, 0, 0},
    {40, M, nullptr, "blla_b.bin", 0.9, 0, 0},
    {41, M, nullptr, "blla_e.bin", 0.9, 0, 0},
    {42, M, nullptr, "blla_t.bin", 0.9, 0, 0},
    {43, M, nullptr, "blla_w.bin", 0.9, 0, 0},
    {44, M, nullptr, "ps1.bin", 0.9, 0, 0},
    {45, M, nullptr, "ps2.bin", 0.9, 0, 0},
    {46, M, nullptr, "ps3.bin", 0.9, 0, 0},
    {47, M, nullptr, "ps4.bin", 0.9, 0, 0},
    {48, F, nullptr, "apgint\\bal.bin", 1.0, 0, 0},
    {49, F, nullptr, "apgint\\cyr.bin", 1.0, 0, 0},
    {50, F, nullptr, "apgint\\ee.bin", 1.0, 0, 0},
    {51, F, nullptr, "apgint\\gr.bin", 1.0, 0, 0},
    {52, F, nullptr, "apgint\\tr.bin", 1.0, 0, 0},
    {53, F, nullptr, "apgint\\we.bin", 1.0, 0, 0},
    {54, F, nullptr, "sans\\tech.bin", 0.9, 0, 0},
    {55, F, nullptr, "sanslight\\tech.bin", 0.9, 0, 0},
    {56, F, nullptr, "Symbols_1\\s1.bin", 0.9, 0, 0},
    {57, F, nullptr, "Symbols_2\\s2.bin", 0.9, 0, 0},
    {58, F, nullptr, "IEC60417\\1\\IEC60417_1.bin", 0.9, 0, 0},
    {59, F, nullptr, "IEC60417\\2\\IEC60417_2.bin", 0.9, 0, 0},
    {60, F, nullptr, "IEC60417\\3\\IEC60417_3.bin", 0.9, 0, 0},
    {61, F, nullptr, "IEC60417\\4\\IEC60417_4.bin", 0.9, 0, 0},
    {62, F, nullptr, "IEC60417\\5\\IEC60417_5.bin", 0.9, 0, 0},
    {63, F, nullptr, "IEC60417\\6\\IEC60417_6.bin", 0.9, 0, 0},
    {64, F, nullptr, "IEC60417\\7\\IEC60417_7.bin", 0.9, 0, 0},
    {65, F, nullptr, "IEC60417\\8\\IEC60417_8.bin", 0.9, 0, 0},
    {66, F, nullptr, "IEC60417\\9\\IEC60417_9.bin", 0.9, 0, 0},
    {67, F, nullptr, "IEC60417\\10\\IEC60417_10.bin", 0.9, 0, 0},
    {68, F, nullptr, "IEC60417\\11\\IEC60417_11.bin", 0.9, 0, 0},
    {69, F, nullptr, "txt___\\we.bin", 0.9, 0, 0},
    {70, F, nullptr, "blm_cyr\\blm_cyr.bin", 0.9, 0, 0},
    {71, F, nullptr, "chinese_symbols\\chinese_symbols.bin", 1.0, 0, 0},
    {72, F, nullptr, "chinese_symbols_deco\\chinese_symbols_deco.bin", 1.0, 0, 0},
}};

// Being constexpr, it can run inside the static_assert, so the check costs nothing at run time.
constexpr bool NumberedInOrder() {
    for (uint32_t i = 0; i < kFontFiles.size(); ++i) {
        if (kFontFiles[i].number != i + 1) {
            return false;
        }
    }
    return true;
}
// A row that is missing, doubled or out of place stops the build here; otherwise FindFontFileInfo
// would quietly return the entry of another font.
static_assert(NumberedInOrder(), "font numbers run 1..72 in table order");

} // namespace

// Positions in the span are one below the font number: font 13 is at index 12.
std::span<const FontFileInfo> FontFileTable() {
    return kFontFiles;
}

// The table runs 1..72 in order: number n is entry n - 1.
const FontFileInfo* FindFontFileInfo(uint32_t number) {
    // The lower bound matters as much as the upper one, because 0 - 1 would wrap to 4294967295 in
    // unsigned arithmetic. Number 13 gives the "isoa.bin" entry, while 0 and 73 give null, so
    // callers have to test the result before using it.
    return number >= 1 && number <= kFontFiles.size() ? &kFontFiles[number - 1] : nullptr;
}

} // namespace Engine
