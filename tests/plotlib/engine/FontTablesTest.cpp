/*
 * Pins the font catalogue, the font file table and the character maps to exact sizes and sample
 * entries. The tables are linked: a catalogue row holds a font number that leads to a file row,
 * and pointers to maps that turn a character code into a character and the table to draw it from.
 * No font file is opened here.
 */
#include "plotlib/engine/CharacterMaps.h"
#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/FontFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Engine;

TEST(FontTables, CatalogueHasItsNamesOnceAndEveryFontNumberHasAFile) {
    std::set<std::string> names;
    for (const PlotterFontInfo& font : PlotterFontCatalogue()) {
        names.insert(font.name);
        const FontFileInfo* file = FindFontFileInfo(font.fontNumber);
        // A number without a row has to stop the test, since the next line reads through the
        // pointer.
        ASSERT_NE(file, nullptr) << font.name;
        EXPECT_STRNE(file->file, "") << font.name;
    }
    EXPECT_EQ(PlotterFontCatalogue().size(), 65u);
    // The set drops repeated names, so 65 entries from 65 rows show that no name occurs twice.
    EXPECT_EQ(names.size(), 65u);
}

TEST(FontTables, FontFileTableHoldsSeventyOneFilesUnderSeventyTwoNumbers) {
    int files = 0;
    for (const FontFileInfo& info : FontFileTable()) {
        // A row may exist without a file: 72 rows give 71 files, and number 38 is the empty one.
        files += std::string(info.file).empty() ? 0 : 1;
    }
    EXPECT_EQ(FontFileTable().size(), 72u);
    EXPECT_EQ(files, 71);
    EXPECT_STREQ(FindFontFileInfo(38)->file, "");
    // The numbers just outside the table, 0 and 73, give null and not a neighbouring row.
    EXPECT_EQ(FindFontFileInfo(0), nullptr);
    EXPECT_EQ(FindFontFileInfo(73), nullptr);
}

TEST(FontTables, Rows) {
    // The name must be in the catalogue, because the lookup returns -1 for an unknown one and the
    // result is used as a subscript.
    const PlotterFontInfo& hp2 = PlotterFontCatalogue()[static_cast<size_t>(FindCatalogueIndex("HP_2"))];
    EXPECT_EQ(hp2.fontNumber, 7);
    EXPECT_EQ(hp2.firstMap, &CharacterMaps::M1);
    EXPECT_EQ(hp2.highStart, 0u);
    EXPECT_EQ(hp2.replacement, 168);
    EXPECT_STREQ(FindFontFileInfo(7)->file, "hp2.bin");
    EXPECT_DOUBLE_EQ(FindFontFileInfo(7)->heightFactor, 0.9);

    const PlotterFontInfo& cyr =
        PlotterFontCatalogue()[static_cast<size_t>(FindCatalogueIndex("ISO_3098_cyr"))];
    EXPECT_EQ(cyr.fontNumber, 13);
    EXPECT_EQ(cyr.highStart, 0x80u);
    EXPECT_EQ(cyr.highTable, 17u);
    EXPECT_EQ(cyr.secondMap, &CharacterMaps::M3);
    EXPECT_EQ(cyr.replacement, 160);

    const FontFileInfo* arab = FindFontFileInfo(14);
    EXPECT_EQ(arab->sourceKind, GlyphSourceKind::Files);
    EXPECT_EQ(arab->flags, 3u);
    EXPECT_STREQ(FindFontFileInfo(58)->file, "IEC60417\\1\\IEC60417_1.bin");
    EXPECT_STREQ(FindFontFileInfo(12)->file, "OEM_sym.bin");

    EXPECT_EQ(FindCatalogueIndex("hp_2"), -1); // names compare exactly
}

TEST(FontTables, StandardMapRules) {
    struct Case {
        unsigned code;
        uint8_t character;
        uint8_t table;
    };
    // HP_2 uses M1, so these values show up in its text programs: '$' becomes 28 (0x1C) in the
    // font's own table, and 127 becomes 137 (0x89) in the symbol font.
    const Case cases[] = {
        {'A', 'A', kOwnTable},      {'$', 28, kOwnTable},      {'[', 16, kOwnTable},
        {'\\', 17, kOwnTable},      {']', 18, kOwnTable},      {'{', 22, kOwnTable},
        {'|', 23, kOwnTable},       {'}', 24, kOwnTable},      {'^', 2, kOwnTable},
        {'`', 3, kOwnTable},        {'~', 5, kOwnTable},       {'_', 4, kOwnTable},
        {'*', '*', kBasicTable},    {'+', '+', kBasicTable},   {'-', '-', kBasicTable},
        {127, 137, kSymbolFont},    {0xE9, 0xE9, kSymbolFont}, {0x89, 127, kSymbolFont},
        {0x81, ' ', kNoGlyphTable}, {13, ' ', kOwnTable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterMaps::M1[c.code].character, c.character) << c.code;
        EXPECT_EQ(CharacterMaps::M1[c.code].table, c.table) << c.code;
    }
    // M11 differs from M1 in the upper half: 0xE9 and 0x89 keep their codes and stay in the font's
    // own table.
    EXPECT_EQ(CharacterMaps::M11['$'].character, 28);
    EXPECT_EQ(CharacterMaps::M11[0xE9].character, 0xE9);
    EXPECT_EQ(CharacterMaps::M11[0xE9].table, kOwnTable);
    EXPECT_EQ(CharacterMaps::M11[0x89].character, 0x89);
    EXPECT_EQ(CharacterMaps::M11[0x89].table, kOwnTable);
    EXPECT_EQ(CharacterMaps::M11[0x81].table, kNoGlyphTable);
    EXPECT_EQ(CharacterMaps::M11[127].table, kNoGlyphTable);
    for (const CharacterMap* map : {&CharacterMaps::M2, &CharacterMaps::M6, &CharacterMaps::M12}) {
        EXPECT_EQ((*map)[0].table, kNoGlyphTable);
        EXPECT_EQ((*map)[31].table, kNoGlyphTable);
        EXPECT_EQ((*map)[32].table, kOwnTable);
    }
    // The entry lies 0x80 below the character it yields, and 0x80 is the highStart of
    // ISO_3098_cyr, whose second map is M3.
    EXPECT_EQ(CharacterMaps::M3[0x40].character, 0xC0);
    EXPECT_EQ(CharacterMaps::M3[0x40].table, kOwnTable);
}
