// The plotter fonts of the seed catalogue are exactly the catalogue fonts whose files the font
// builder made: every font a font list names can be loaded with every character table it reaches.

#include "tests/resources/SqliteFile.h"

#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/FontFiles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>

using namespace ResourcesTest;

namespace {

// The fonts with settings files of their own, installed beside the program rather than built.
const std::set<std::string> kInstalledSymbolFonts{"Oem_Symbols", "User_Symbols"};

uint32_t TableOf(const Engine::PlotterFontInfo& font, uint8_t table, uint32_t ownTable) {
    switch (table) {
    case Engine::kOwnTable:
        return ownTable;
    case Engine::kBasicTable:
        return font.fontNumber == 1 || font.fontNumber == Engine::kEqualsSignFont ? font.fontNumber
                                                                                  : Engine::kBasicFont;
    case Engine::kNoGlyphTable:
        return Engine::kBlankFont;
    default:
        return table;
    }
}

// The font numbers whose files drawing a text of the font may load.
std::set<uint32_t> ReachedTables(const Engine::PlotterFontInfo& font) {
    std::set<uint32_t> tables{font.fontNumber};
    if (font.firstMap != nullptr) {
        const size_t codes = font.highStart != 0 ? font.highStart : font.firstMap->size();
        for (size_t code = 0; code < codes; ++code) {
            tables.insert(TableOf(font, (*font.firstMap)[code].table, font.fontNumber));
        }
    }
    if (font.highStart != 0) {
        tables.insert(font.highTable);
        if (font.secondMap != nullptr) {
            for (const Engine::CharacterMapEntry& entry : *font.secondMap) {
                tables.insert(TableOf(font, entry.table, font.highTable));
            }
        }
    }
    return tables;
}

bool FileBuilt(uint32_t number) {
    const Engine::FontFileInfo* info = Engine::FindFontFileInfo(number);
    if (info == nullptr || *info->file == '\0') {
        return false;
    }
    std::string file = info->file;
    std::replace(file.begin(), file.end(), '\\', '/');
    return std::filesystem::is_regular_file(std::filesystem::path(NORVANE_BIN_DIR) / "fonts" / file);
}

bool FullyBuilt(const Engine::PlotterFontInfo& font) {
    const std::set<uint32_t> tables = ReachedTables(font);
    return std::all_of(tables.begin(), tables.end(), FileBuilt);
}

TEST(PlotterFontSeed, ListedFontsAreExactlyTheBuiltCatalogueFonts) {
    std::set<std::string> built;
    for (const Engine::PlotterFontInfo& font : Engine::PlotterFontCatalogue()) {
        if (!kInstalledSymbolFonts.count(font.name) && FullyBuilt(font)) {
            built.insert(font.name);
        }
    }
    ASSERT_TRUE(built.count("HP_2")) << "the drawing font is not built";

    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    const std::vector<std::string> listed =
        catalogue.Column("SELECT FontName FROM Fonts WHERE CodePage >= 0 ORDER BY FontName COLLATE BINARY");
    EXPECT_THAT(listed, ::testing::ElementsAreArray(built));
}

// A group offered for choice stands for built fonts only, each of another code page.
TEST(PlotterFontSeed, GroupsHoldOnlyListedFontsOfDistinctCodePages) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    EXPECT_EQ(catalogue.Long("SELECT COUNT(*) FROM FontGroups LEFT JOIN Fonts ON Fonts.FontName = "
                             "FontGroups.FontName WHERE Fonts.CodePage IS NULL OR Fonts.CodePage <= 512"),
              0);
    EXPECT_EQ(catalogue.Long("SELECT COUNT(*) FROM FontGroups WHERE FontGroup NOT IN "
                             "(SELECT FontName FROM Fonts WHERE CodePage < 0)"),
              0);
    EXPECT_EQ(catalogue.Long("SELECT COUNT(*) FROM (SELECT FontGroup FROM FontGroups INNER JOIN Fonts ON "
                             "Fonts.FontName = FontGroups.FontName GROUP BY FontGroup, CodePage "
                             "HAVING COUNT(*) > 1)"),
              0);
}

} // namespace
