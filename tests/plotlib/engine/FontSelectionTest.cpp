// Switching character tables: a table put back from the tables kept of a font is the table that
// loading the font anew leaves, for every built font and however the switches go back and forth.

#include "TextSession.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/FontFiles.h"
#include "plotlib/engine/FontSelection.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/Underline.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Everything of the current table that the engine reads, as numbers: the table record, the
// directory's counts and the records they cover, the widths, the kerning divisor, the trailing
// distance, the program source and the glyph units.
std::vector<int64_t> CurrentTable() {
    const auto bits = [](double value) { return std::bit_cast<int64_t>(value); };
    const CharacterTableMemory& m = CharacterTables::Memory();
    std::vector<int64_t> table = {
        bits(m.ScaleX), bits(m.ScaleY), bits(m.BlankAdvance), bits(m.AverageWidth), m.ImageStart,
        m.SectionStart, m.OffsetTable,  m.HighTable,          m.TextAddress1,       m.TextAddress2,
        m.UAddress,     m.WidthTable,   m.AdvanceDivisor,     m.KAddress,           m.CValue,
        m.BlockBits,    m.CurrentTable, m.LayerParameter};
    const MemoryDirectory& directory = CharacterTables::Directory();
    table.insert(table.end(), {directory.TableCount, directory.DataCount, directory.NamedCount});
    for (int i = 0; i < directory.TableCount + directory.DataCount; ++i) {
        const BlockRecord& record = directory.Records[static_cast<size_t>(i)];
        table.insert(table.end(), {record.NameText, record.Address1, record.Address2, record.State,
                                   record.BlockNumber, record.BlockType});
        table.insert(table.end(), std::begin(record.BlockName), std::end(record.BlockName));
    }
    const auto widths = CharacterTables::CharacterWidths();
    table.insert(table.end(), widths.begin(), widths.end());
    table.insert(table.end(), {CharacterTables::Kerning().Divisor, bits(Underline::GetTrailingDistance()),
                               Interpreter.ProgramSourceKind, bits(Settings.Text->GlyphUnitX),
                               bits(Settings.Text->GlyphUnitY)});
    return table;
}

TEST(FontSelection, AKeptTableIsTheTableItsProgramsLeave) {
    TextSession session(NORVANE_BIN_DIR, "ISO_3098");
    ASSERT_EQ(session.selected, 0) << "the built plotter fonts are missing";
    constexpr uint16_t kCatalogueFont = 8;
    int fonts = 0;
    for (const FontFileInfo& info : FontFileTable()) {
        const std::string file = info.file;
        if (file.empty() ||
            !std::filesystem::exists(std::filesystem::path(NORVANE_BIN_DIR) / "fonts" / file)) {
            continue;
        }
        const auto number = static_cast<uint16_t>(info.number);
        SCOPED_TRACE(file);
        FontSelection::Testing::ForgetPreparedTables();
        ASSERT_EQ(FontSelection::SelectCharacterTable(number), 0);
        const std::vector<int64_t> loaded = CurrentTable();
        // Back and forth with the catalogue font, whose table is loaded anew the first time, so
        // that its own widths are made while this font's are kept.
        for (int pass = 0; pass < 3; ++pass) {
            ASSERT_EQ(FontSelection::SelectCharacterTable(kCatalogueFont), 0);
            ASSERT_EQ(FontSelection::SelectCharacterTable(number), 0);
            EXPECT_EQ(CurrentTable(), loaded) << "pass " << pass;
        }
        ++fonts;
    }
    EXPECT_GE(fonts, 20);
}

} // namespace
