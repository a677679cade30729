// The memory image at run time: the directory scan, character tables with their set-up programs, the
// glyph lookup in the image and in glyph files, program files, and font files that do not hold what
// they claim.

#include "FontTestFiles.h"
#include "SyntheticFont.h"
#include "TextSession.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/MemoryImage.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr uint32_t kBlock = MemoryImage::kBlockSize;

class CharacterTablesTest : public ::testing::Test {
protected:
    // Loads bytes as the file of "HP_2" (font 7); the result of the style set-up.
    int16_t Select(const std::string& bytes) {
        folder.Write("fonts/hp2.bin", bytes);
        session = std::make_unique<TextSession>(folder.Path(), "HP_2");
        return session->selected;
    }

    // Declared before the session, so that the session is destroyed first, while its font files
    // still exist.
    FontTestFolder folder;
    std::unique_ptr<TextSession> session;
};

TEST_F(CharacterTablesTest, ChainRecordsEachBlockOnceAndStops) {
    SyntheticFont font;
    // The first number of a header is the next block of the chain and 0 ends it. The second tells
    // tables from data: 0 counts as a table, the 10 below as data.
    font.Put(0, SyntheticFont::Header(3, 0, "TABLE") + "IT0700\rE\r");
    font.Put(3 * kBlock, SyntheticFont::Header(0, 10, "DATA") + "E\r");
    ASSERT_EQ(Select(font.Bytes()), 0);
    const MemoryDirectory& directory = CharacterTables::Directory();
    EXPECT_EQ(directory.TableCount, 1);
    EXPECT_EQ(directory.DataCount, 1);
    EXPECT_EQ(directory.Records[1].BlockNumber, 3);
    // The search counts from 1, so the block in Records[1] is found as 2; -1 means that no block
    // has the name.
    EXPECT_EQ(CharacterTables::FindBlockByName("DATA"), 2);
    EXPECT_EQ(CharacterTables::FindBlockByName("NONE"), -1);

    font.Put(0, SyntheticFont::Header(2, 0, "FIRST") + "IT0700\rE\r");
    // This block names itself as its successor, and a scan that did not remember visited blocks
    // would never end. The old DATA block is still in the image, but no header leads to it now,
    // hence no data block below.
    font.Put(2 * kBlock, SyntheticFont::Header(2, 0, "LOOP") + "E\r");
    ASSERT_EQ(Select(font.Bytes()), 0);
    EXPECT_EQ(CharacterTables::Directory().TableCount, 2);
    EXPECT_EQ(CharacterTables::Directory().DataCount, 0);
}

TEST_F(CharacterTablesTest, BlockWithoutHeaderOrPastTheLoadedBytesIsRefused) {
    SyntheticFont font;
    font.Put(0, SyntheticFont::Header(1, 0, "FIRST") + "IT0700\rE\r");
    font.Put(kBlock, "XX no header\rE\r");
    EXPECT_EQ(Select(font.Bytes()), MsgInternalCassetteDefect);
    // After the refusal a new scan reports missing type symbols and not the defect again.
    EXPECT_EQ(CharacterTables::ScanDirectory(), MsgMissingTypeSymbols);

    font.Put(0, SyntheticFont::Header(5, 0, "FIRST") + "IT0700\rE\r");
    // The chain leads to block 5, but only block 0 and 100 bytes more are loaded, so the header
    // would lie past the end.
    EXPECT_EQ(Select(font.Bytes().substr(0, kBlock + 100)), MsgInternalCassetteDefect);
    EXPECT_EQ(CharacterTables::ScanDirectory(), MsgMissingTypeSymbols);
}

// Every table address of a set-up program is checked with the size of its table. The statements the
// directory scan also runs (IT, IW, KP) already fail the scan.
TEST_F(CharacterTablesTest, TableAddressesPastTheImageFailTheSetUp) {
    struct Case {
        const char* setUp;
        int16_t selected;
    };
    // The result tells who noticed the bad address: -1 comes from the set-up program, the defect
    // message from the directory scan before it. The second row has a good first address, so the
    // one after the colon must be checked as well.
    const Case cases[] = {{"IR7F00\r", -1},
                          {"IR0700:7FF0\r", -1},
                          {"IU7F00\r", -1},
                          {"IT7F00\r", MsgInternalCassetteDefect},
                          {"IW07F00,1000\r", MsgInternalCassetteDefect},
                          {"KP07F00\r", MsgInternalCassetteDefect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setUp);
        SyntheticFont font(c.setUp);
        font.Glyph('A', "P3\rSX1\rP0\rE\r");
        EXPECT_EQ(Select(font.Bytes()), c.selected);
        // However the selection failed, the table must not be loadable afterwards.
        EXPECT_EQ(CharacterTables::LoadCharacterTable(1), MsgBadParameter);
    }
}

TEST_F(CharacterTablesTest, PairListWithoutItsEndEntryIsRefused) {
    SyntheticFont font("KP0A00\r");
    font.Pair(0, 'A', 'V', -100);
    // Only four bytes of the pair list are loaded, so a reader looking for the end entry would run
    // past the image.
    std::string bytes = font.Bytes().substr(0, SyntheticFont::kPairs + 4);
    EXPECT_EQ(Select(bytes), MsgInternalCassetteDefect);
    EXPECT_EQ(CharacterTables::LoadCharacterTable(1), MsgBadParameter);
}

TEST_F(CharacterTablesTest, TruncatedBuiltFontIsRefusedOrDrawsWithoutItsMissingGlyphs) {
    const std::vector<uint8_t> built = ReadBuiltFont("hp2.bin");
    // The font must be longer than every cut below, or the cases would not shorten it.
    ASSERT_GT(built.size(), 0x4000u);
    const std::string whole(built.begin(), built.end());
    struct Case {
        size_t length;
        int16_t selected;
        uint16_t text;
    };
    const Case cases[] = {
        {0x10, MsgInternalCassetteDefect, 0},   // header cut
        {0x0800, MsgInternalCassetteDefect, 0}, // offset table cut: IT fails
        {0x0B00, 0, 0},                         // glyph programs cut: the glyph is missing, drawn as nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Select(whole.substr(0, c.length)), c.selected);
        // Text is plotted only when the cut font was accepted; the text value of the other rows is
        // not used.
        if (c.selected == 0) {
            session->Plot("T/A\rE\r");
            EXPECT_EQ(static_cast<uint16_t>(session->result), c.text);
        }
    }
}

TEST_F(CharacterTablesTest, GlyphOffsetPastTheImageIsAMissingGlyph) {
    SyntheticFont font;
    font.Glyph('A', "P3\rSX1\rP0\rE\r");
    // The offset table has two bytes per character code, so the entry of 'A' (65) lies 130 bytes
    // into it.
    font.PutU16BigEndian(SyntheticFont::kOffsets + 2 * 'A', 0xF000);
    ASSERT_EQ(Select(font.Bytes()), 0);
    EXPECT_EQ(session->Plot("T/A\rE\r").find("PD"), std::string::npos);
    // A bad offset is no error: the font is accepted, nothing is drawn for the glyph and the text
    // ends normally.
    EXPECT_EQ(session->result, 0);
}

TEST_F(CharacterTablesTest, GlyphProgramEndsAtTheLoadedEndAsAtAMissingE) {
    SyntheticFont font;
    font.Glyph('A', "P3\rSX1\rP0\r");
    // With no E and one byte less loaded, only the loaded length can stop the reader. Unlike a
    // missing glyph, this is reported as a syntax error.
    const std::string bytes = font.Bytes().substr(0, font.Bytes().size() - 1);
    ASSERT_EQ(Select(bytes), 0);
    session->Plot("T/A\rE\r");
    EXPECT_EQ(session->result, MsgSyntaxError);
}

TEST_F(CharacterTablesTest, GlyphAdvanceAddsTheXOfItsSteps) {
    SyntheticFont font;
    font.Glyph('A', "SX1\rSY2\rSX0.5\rE\r");
    ASSERT_EQ(Select(font.Bytes()), 0);
    // 1 + 0.5 = 1.5; the SY step moves only in y and adds nothing. 'Z' has no program and advances
    // by 0.
    EXPECT_DOUBLE_EQ(CharacterTables::GlyphAdvance('A'), 1.5);
    EXPECT_DOUBLE_EQ(CharacterTables::GlyphAdvance('Z'), 0.0);
}

TEST_F(CharacterTablesTest, MissingWidthsStayOutOfTheAverage) {
    SyntheticFont font;
    // All 256 codes are marked as missing first, so that A and B are the only ones with a width.
    for (int code = 0; code < 256; ++code) {
        font.Width(static_cast<uint8_t>(code), 0, MemoryImage::kMissingWidth, 0);
    }
    font.Width('A', 100, 800, 100).Width('B', 0, 3000, 0);
    ASSERT_EQ(Select(font.Bytes()), 0);
    // The three parts of a width are added: A has 100 + 800 + 100 = 1000 and B 3000, on average
    // 2000. Counting the 254 missing entries would change this.
    EXPECT_DOUBLE_EQ(CharacterTables::Memory().AverageWidth, 2000.0);
    EXPECT_EQ(CharacterTables::CharacterWidths()['A'], 1000);
    EXPECT_EQ(CharacterTables::Memory().AdvanceDivisor, 1000);
}

// Without a width table the widths come from the glyph programs, measured against the blank.
TEST_F(CharacterTablesTest, WidthsWithoutAWidthTableAreMeasuredFromTheGlyphs) {
    SyntheticFont font("IT0700\rIR0700\r");
    font.Glyph(' ', "SX6\rE\r").Glyph('A', "SX4\rE\r");
    ASSERT_EQ(Select(font.Bytes()), 0);
    const CharacterTableMemory& memory = CharacterTables::Memory();
    EXPECT_NEAR(memory.BlankAdvance, 6.0, 1e-3);
    EXPECT_EQ(memory.AdvanceDivisor, CharacterTables::kDefaultAdvanceDivisor);
    // The measured width is the difference from the blank, not the glyph's own advance: 500 * (6 -
    // 4) = 1000 for A.
    EXPECT_NEAR(CharacterTables::CharacterWidths()['A'], 500 * (6.0 - 4.0), 1);
}

// Without IT the table keeps its glyphs in files beside the font: "0041.ncp" for A, and the program
// files that J calls there.
class GlyphFilesTest : public CharacterTablesTest {
protected:
    void SetUp() override {
        SyntheticFont font("IR0700\rIW0100,1000\r");
        ASSERT_EQ(Select(font.Bytes()), 0);
        // Leaving IT out is what switches the source to files; the tests below would otherwise
        // look in the image.
        ASSERT_EQ(Interpreter.ProgramSourceKind, FileProgramSource);
    }
};

TEST_F(GlyphFilesTest, GlyphIsReadFromItsFile) {
    // This file ends its lines with CR and LF, the others here with CR alone; both must be read.
    folder.Write("fonts/0041.ncp", "P3\r\nSX10\r\nP0\r\nE\r\n");
    const std::string hpgl = session->Plot("T/A\rE\r");
    EXPECT_EQ(session->result, 0);
    EXPECT_NE(hpgl.find("PD"), std::string::npos) << hpgl;
    // B has no file: nothing is drawn for it, and the text goes on.
    EXPECT_EQ(session->Plot("T/B\rE\r").find("PD"), std::string::npos);
    EXPECT_EQ(session->result, 0);
    // The missing B comes first, so a stroke in the output shows that A is still drawn after it.
    EXPECT_NE(session->Plot("T/BA\rE\r").find("PD"), std::string::npos);
    EXPECT_EQ(session->result, 0);
}

// A glyph file whose program draws another glyph keeps its own buffer while the inner one is read.
TEST_F(GlyphFilesTest, EachNestedGlyphKeepsItsOwnFile) {
    // A draws B first and only then its own stroke upwards, so its remaining statements must
    // survive the reading of B's file.
    folder.Write("fonts/0041.ncp", "T/B\rP3\rSY10\rP0\rE\r");
    folder.Write("fonts/0042.ncp", "P3\rSX10\rP0\rE\r");
    const std::string hpgl = session->Plot("P\rBX0Y0\rT/A\rE\r");
    ASSERT_EQ(session->result, 0);
    // Ten glyph units as a device length; dividing by 256 gives the steps written in the HPGL. The
    // same length serves for the stroke upwards, as both directions are expected to scale alike.
    const IntVector unit = Transforms::TransformVector({10.0, 0.0}, Transforms::Text());
    const size_t right = hpgl.find("PDPR" + std::to_string(unit.x / 256) + ",0;");
    const size_t up = hpgl.find("PDPR0," + std::to_string(unit.x / 256) + ";");
    ASSERT_NE(right, std::string::npos) << hpgl;
    ASSERT_NE(up, std::string::npos) << hpgl;
    // B's stroke to the right must come before A's stroke upwards, which proves that A went on
    // where it had stopped.
    EXPECT_LT(right, up);
}

TEST_F(GlyphFilesTest, HpglGlyphIsDrawnThroughTheGlyphTransform) {
    folder.Write("fonts/0041.plt", "PU;PD;PR1000,0;PU;PR0,500;");
    const std::string hpgl = session->Plot("P\rBX0Y0\rT/A\rE\r");
    EXPECT_EQ(session->result, 0);
    // The 1000 steps of the file count as 10 glyph units, so 100 HPGL steps make one unit. The
    // second move is made with the pen up and leaves no stroke to look for.
    const IntVector stroke = Transforms::TransformVector({10.0, 0.0}, Transforms::Text());
    EXPECT_NE(hpgl.find("PDPR" + std::to_string(stroke.x / 256) + ",0;"), std::string::npos) << hpgl;
}

TEST_F(GlyphFilesTest, SubprogramFilesAreFoundByASafeNameOnly) {
    // The file exists both above and inside the font folder, so the names with a path would lead
    // to real files. Their failure therefore shows that the name is refused; only "none" is truly
    // missing.
    folder.Write("sub.NCS", "P3\rSX10\rP0\rE\r");
    folder.Write("fonts/sub.NCS", "P3\rSX10\rP0\rE\r");
    struct Case {
        const char* glyph;
        uint16_t result;
    };
    const Case cases[] = {{"Jsub\rE\r", 0},
                          {"J../sub\rE\r", MsgErrorInCassette},
                          {"Jfonts\\sub\rE\r", MsgErrorInCassette},
                          {"Jnone\rE\r", MsgErrorInCassette}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glyph);
        // The same glyph file is rewritten for each case and must be read again, or the first
        // program's success would repeat.
        folder.Write("fonts/0041.ncp", c.glyph);
        session->Plot("T/A\rE\r");
        EXPECT_EQ(static_cast<uint16_t>(session->result), c.result);
    }
}

TEST_F(CharacterTablesTest, MemoryStatementsOutsideAMemoryRunAreRefused) {
    SyntheticFont font;
    ASSERT_EQ(Select(font.Bytes()), 0);
    // The font is loaded, yet these statements run here as an ordinary program and not from a
    // glyph or set-up program, so each must be refused even though there is an image to address.
    for (const char* program : {"G0100\rE\r", "J0100\rE\r", "IT0700\rE\r", "IK0100\rE\r"}) {
        SCOPED_TRACE(program);
        EXPECT_EQ(RunCommandProgram(program), MsgMissingTypeSymbols);
    }
}

} // namespace
