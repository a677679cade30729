// Characters and glyphs drawn with small fonts: switching character tables inside a text, fonts that
// fail to load, kerning, bold copies, nesting, control characters and the stroke byte code.

#include "FontTestFiles.h"
#include "SyntheticFont.h"
#include "TextSession.h"

#include "plotlib/engine/CharacterRenderer.h"
#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/FontSelection.h"
#include "plotlib/engine/GlyphFiles.h"
#include "plotlib/engine/Glyphs.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/LibraryLog.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/RightToLeftShaping.h"
#include "plotlib/engine/StrokeGlyphs.h"
#include "plotlib/engine/TextMeasuring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Glyph A of font 7 is a stroke up, glyph A of font 1 a stroke to the right; both advance 10 units.
const char kUpStroke[] = "P3\rSY10\rP0\rSX10Y-10\rE\r";
const char kRightStroke[] = "P3\rSX10\rP0\rE\r";

class GlyphDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SyntheticFont hp2;
        hp2.Glyph('A', kUpStroke).Glyph('V', "SX10\rE\r").Glyph('X', "SX10\rE\r").Pair(0, 'A', 'V', -100);
        hp2Bytes = hp2.Bytes();
        folder.Write("fonts/hp2.bin", hp2Bytes);
    }
    void Open() {
        session = std::make_unique<TextSession>(folder.Path(), "HP_2");
        ASSERT_EQ(session->selected, 0);
    }
    // Device steps of one glyph unit of the current text state.
    static int Steps(double units) {
        return static_cast<int>(units * Settings.Text->CharacterHeight * Settings.Text->GlyphUnitX * 100.0 +
                                0.5);
    }
    static std::string Stroke(int dx, int dy) {
        return "PDPR" + std::to_string(dx) + "," + std::to_string(dy) + ";";
    }

    FontTestFolder folder;
    std::string hp2Bytes;
    std::unique_ptr<TextSession> session;
};

TEST_F(GlyphDrawingTest, CtSwitchesTheTableInsideATextAndBack) {
    SyntheticFont bll;
    bll.Glyph('A', kRightStroke);
    folder.Write("fonts/bll.bin", bll.Bytes());
    Open();
    const std::string hpgl = session->Plot("P\rBX0Y0\rT/A\rCT01\rT/A\rCT07\rT/A\rE\r");
    ASSERT_EQ(session->result, 0);
    const size_t up = hpgl.find(Stroke(0, Steps(10)));
    const size_t right = hpgl.find(Stroke(Steps(10), 0));
    ASSERT_NE(up, std::string::npos) << hpgl;
    ASSERT_NE(right, std::string::npos) << hpgl;
    EXPECT_LT(up, right);
    EXPECT_NE(hpgl.find(Stroke(0, Steps(10)), right), std::string::npos) << hpgl;
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
    EXPECT_EQ(Settings.Text->TableMark, 1);
}

TEST_F(GlyphDrawingTest, MissingFontFileKeepsThePreviousFont) {
    Open();
    EXPECT_EQ(RunCommandProgram("CT01\rE\r"), -2);
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
    const std::string hpgl = session->Plot("T/A\rE\r");
    EXPECT_NE(hpgl.find(Stroke(0, Steps(10))), std::string::npos) << hpgl;
}

// A text style whose font fails its set-up is not remembered: the next style with the font before it
// loads that font again, and its text draws with it.
TEST_F(GlyphDrawingTest, AFontThatFailsItsSetUpIsLoadedOverByTheNextStyle) {
    SyntheticFont bll("IT0700\rIW0100,1000\rIR7F00\r"); // a table address past the image
    bll.Glyph('A', kRightStroke);
    folder.Write("fonts/bll.bin", bll.Bytes());
    Open();
    EXPECT_NE(SetTextStyle(35, 100, 0, 0, "Block_Light"), 0);
    ASSERT_EQ(SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
    EXPECT_EQ(PlotterFonts::State().CatalogueIndex, FindCatalogueIndex("HP_2"));
    const MemoryImage::Image image = PlotterFonts::LoadedImage();
    EXPECT_EQ(std::string(image.begin(), image.end()), hp2Bytes);
    const std::string hpgl = session->Plot("T/A\rE\r");
    EXPECT_EQ(session->result, 0);
    EXPECT_NE(hpgl.find(Stroke(0, Steps(10))), std::string::npos) << hpgl;
}

// The file of font 1 loads but holds no table: the previous font record, image and table come back
// together.
TEST_F(GlyphDrawingTest, FailedTableLoadRestoresFontAndImageTogether) {
    folder.Write("fonts/bll.bin", "not a plotter font\r");
    Open();
    EXPECT_EQ(RunCommandProgram("CT01\rE\r"), MsgMissingTypeSymbols);
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
    EXPECT_EQ(PlotterFonts::State().CurrentFontFile.number, 7u);
    const MemoryImage::Image image = PlotterFonts::LoadedImage();
    EXPECT_EQ(std::string(image.begin(), image.end()), hp2Bytes);
    EXPECT_EQ(CharacterTables::Memory().TextAddress1, SyntheticFont::kOffsets);
    const std::string hpgl = session->Plot("T/A\rE\r");
    EXPECT_NE(hpgl.find(Stroke(0, Steps(10))), std::string::npos) << hpgl;
}

// The same with the failing file in another folder (beside the fonts folder): the font folder,
// where glyph and program files are looked for, comes back too.
TEST_F(GlyphDrawingTest, FailedTableLoadFromAnotherFolderRestoresTheFontFolder) {
    folder.Write("bll.bin", "not a plotter font\r");
    Open();
    const std::filesystem::path before = PlotterFonts::State().ProgramFolder;
    ASSERT_EQ(before, folder.Path() / "fonts");
    EXPECT_EQ(RunCommandProgram("CT01\rE\r"), MsgMissingTypeSymbols);
    EXPECT_EQ(PlotterFonts::State().ProgramFolder, before);
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
}

TEST_F(GlyphDrawingTest, CatalogueFontIsLoadedAgainAfterARunEndsInAnotherTable) {
    SyntheticFont bll;
    bll.Glyph('A', kRightStroke);
    folder.Write("fonts/bll.bin", bll.Bytes());
    Open();
    ASSERT_EQ(RunCommandProgram("CT01\rE\r"), 0);
    ASSERT_EQ(PlotterFonts::State().CurrentFontNumber, 1);
    EXPECT_EQ(FontSelection::RestoreCatalogueFont(), 0);
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
    EXPECT_EQ(FontSelection::RestoreCatalogueFont(), 0);
}

// Font 14 is a right-to-left font whose glyphs lie in files named by glyph number (it loads no
// glyph table of its own): T/ draws the glyph numbers of the shaped Arabic word "marhaba"
// (Windows-1256), each by its own file, and measuring takes each glyph's advance from its file.
// Glyph i draws a stroke i + 1 units up and advances 10 units.
TEST_F(GlyphDrawingTest, RightToLeftFontDrawsShapedGlyphNumbers) {
    const char word[] = "\xe3\xd1\xcd\xc8\xc7";
    std::vector<uint16_t> glyphs(kMaxShapedGlyphs);
    glyphs.resize(ShapeRightToLeftText(word, glyphs.data()));
    if (glyphs.empty()) {
        GTEST_SKIP() << "the shaping face is missing (Debian package fonts-dejavu-core)";
    }
    ASSERT_GT(*std::max_element(glyphs.begin(), glyphs.end()), 255);
    folder.Write("fonts/iso/ar.bin", SyntheticFont("IW0100,1000\r").Bytes());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const std::string up = std::to_string(i + 1);
        folder.Write("fonts/iso/" + GlyphFileName(glyphs[i], 0),
                     "P3\rSY" + up + "\rP0\rSX10Y-" + up + "\rE\r");
    }
    Open();
    const std::string hpgl = session->Plot(std::string("CT14\rT/") + word + "\rE\r");
    ASSERT_EQ(session->result, 0) << hpgl;
    size_t at = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        at = hpgl.find(Stroke(0, Steps(static_cast<double>(i + 1))), at);
        ASSERT_NE(at, std::string::npos) << "glyph " << glyphs[i] << " in " << hpgl;
    }
    ASSERT_EQ(RunCommandProgram("CT14\rE\r"), 0);
    HpglWriter::DisableHpglOutput();
    const int32_t length = MeasureTextLength(word);
    HpglWriter::EnableHpglOutput();
    EXPECT_NEAR(length, static_cast<double>(glyphs.size()) * Steps(10) * 10.0, 10.0 * glyphs.size());
    EXPECT_EQ(RunCommandProgram(("CT14\rT/" + std::string(1024, 'A') + "\rE\r").c_str()), MsgBadParameter);
}

// A then V: the pair (A, V, -100) of the pair list narrows by 100/1000 of a glyph unit over the glyph
// x unit; A then X has no pair.
TEST_F(GlyphDrawingTest, KerningPairNarrowsThePair) {
    Open();
    session->Plot("P\rBX0Y0\rT/AV\rE\r");
    const int32_t kerned = Geometry::GetPenPosition().x;
    session->Plot("P\rBX0Y0\rT/AX\rE\r");
    const int32_t plain = Geometry::GetPenPosition().x;
    const IntVector unit = Transforms::TransformVector({1.0, 0.0}, Transforms::Text());
    EXPECT_NEAR(plain - kerned, 0.1 / 0.1 * unit.x, 2);
    session->Plot("SP0\rP\rBX0Y0\rT/AV\rE\r");
    EXPECT_EQ(Geometry::GetPenPosition().x, plain);
}

TEST_F(GlyphDrawingTest, ClassKerningNarrowsByTheMatrixValue) {
    SyntheticFont font("IT0700\rIR0700\rIW0100,1000\rIU0400\r");
    font.Glyph('A', "SX10\rE\r").Glyph('V', "SX10\rE\r");
    // A leads with class 1, V follows with class 2; matrix entry 16 * 1 + 2 = 18 holds 8.
    font.Put(0x0400 + 'A', std::string(1, '\x01')).Put(0x0400 + 'V', std::string(1, '\x20'));
    font.Put(0x0400 + 192 + 9, std::string(1, '\x80'));
    folder.Write("fonts/hp2.bin", font.Bytes());
    Open();
    session->Plot("P\rBX0Y0\rT/AV\rE\r");
    const int32_t kerned = Geometry::GetPenPosition().x;
    session->Plot("P\rBX0Y0\rT/VA\rE\r");
    const IntVector unit = Transforms::TransformVector({1.0, 0.0}, Transforms::Text());
    EXPECT_NEAR(Geometry::GetPenPosition().x - kerned, 8.0 / (32 * 0.1) * unit.x, 2);
}

// BN n draws each glyph n times, each copy 0.1 mm further right, and goes on from the first copy's end.
TEST_F(GlyphDrawingTest, BoldCopiesAreDrawnATenthOfAMillimetreApart) {
    Open();
    const std::string hpgl = session->Plot("P\rBX0Y0\rBN3:X1Y0\rT/A\rE\r");
    ASSERT_EQ(session->result, 0);
    size_t strokes = 0;
    for (size_t at = hpgl.find(Stroke(0, Steps(10))); at != std::string::npos;
         at = hpgl.find(Stroke(0, Steps(10)), at + 1)) {
        ++strokes;
    }
    EXPECT_EQ(strokes, 3u) << hpgl;
    EXPECT_NE(hpgl.find("PA10,0;"), std::string::npos) << hpgl;
    EXPECT_NE(hpgl.find("PA20,0;"), std::string::npos) << hpgl;
    EXPECT_EQ(Geometry::GetPenPosition().x, Transforms::TransformVector({10.0, 0.0}, Transforms::Text()).x);
}

TEST_F(GlyphDrawingTest, WriteDrawsTextsNumbersAndStringVariables) {
    Open();
    EXPECT_NE(session->Plot("WRITE \"A\"\rE\r").find(Stroke(0, Steps(10))), std::string::npos);
    EXPECT_EQ(session->result, 0);
    EXPECT_EQ(RunCommandProgram("WRITE &S1\rE\r"), 0x401);
    const std::string variable = session->Plot("&S1=\"AA\"\rWRITE &S1\rE\r");
    EXPECT_EQ(session->result, 0);
    const size_t first = variable.find(Stroke(0, Steps(10)));
    ASSERT_NE(first, std::string::npos) << variable;
    EXPECT_NE(variable.find(Stroke(0, Steps(10)), first + 1), std::string::npos) << variable;
    EXPECT_EQ(RunCommandProgram("WRITE 12\rE\r"), 0); // the font has no digits: nothing is drawn
    EXPECT_EQ(RunCommandProgram("WRITE 12 X\rE\r"), 0x102);
}

// The glyph's own program reloads the image under itself: it reads on in the new bytes and stops
// where they end, as at a missing E.
TEST_F(GlyphDrawingTest, TableLoadedUnderARunningGlyphBoundsItsReads) {
    SyntheticFont font;
    font.Glyph('A', "CT01\rP3\rSY10\rP0\rE\r");
    folder.Write("fonts/hp2.bin", font.Bytes());
    SyntheticFont shorter;
    folder.Write("fonts/bll.bin", shorter.Bytes().substr(0, SyntheticFont::kGlyphs));
    Open();
    session->Plot("T/A\rE\r");
    EXPECT_EQ(session->result, MsgSyntaxError);
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 1);
}

TEST_F(GlyphDrawingTest, GlyphsNestedBeyondSevenLevelsStop) {
    SyntheticFont font;
    font.Glyph('A', "T/A\rE\r");
    folder.Write("fonts/hp2.bin", font.Bytes());
    Open();
    session->Plot("T/A\rE\r");
    EXPECT_EQ(session->result, 0x106);
    EXPECT_EQ(Settings.GraphicsLevel, 0);
}

// A glyph may draw other glyphs, but no more than kMaxGlyphsInsideAGlyph of them in all.
TEST_F(GlyphDrawingTest, GlyphsDrawnInsideOneGlyphAreBounded) {
    const auto drawing = [](uint32_t count) {
        std::string program;
        for (; count > 1000; count -= 1000) {
            program += "T/" + std::string(1000, 'B') + "\r";
        }
        return program + "T/" + std::string(count, 'B') + "\rE\r";
    };
    SyntheticFont font;
    font.Glyph('A', drawing(Glyphs::kMaxGlyphsInsideAGlyph))
        .Glyph('C', drawing(Glyphs::kMaxGlyphsInsideAGlyph + 1));
    font.Glyph('B', "SX1\rE\r");
    folder.Write("fonts/hp2.bin", font.Bytes());
    Open();
    session->Plot("T/AA\rE\r");
    EXPECT_EQ(session->result, 0);
    session->Plot("T/C\rE\r");
    EXPECT_EQ(session->result, 0x106);
}

TEST_F(GlyphDrawingTest, ControlCharacters) {
    Open();
    uint32_t flags = 0;
    EXPECT_EQ(DrawCharacter(13, flags, 0), 0x10E);
    EXPECT_EQ(DrawCharacter('Q', flags, 0), 0); // a glyph the font lacks draws nothing
    // A new line starts below the start of the pen's line, which the text base anchors.
    session->Plot("P\rBX10Y20\rE\r");
    EXPECT_EQ(DrawCharacter(10, flags, 0), 0);
    const double down = Settings.Text->CharacterHeight * Settings.Text->LineFactor;
    EXPECT_NEAR(Geometry::GetPenPosition().y, (20 - down) * 25600, 2);
    EXPECT_EQ(Geometry::GetPenPosition().x, Settings.Text->LineStartX);
    EXPECT_EQ(Geometry::GetPenPosition().x, Settings.Text->BaseX);
}

TEST_F(GlyphDrawingTest, MeasuringMarksAndSuperscript) {
    Open();
    struct Case {
        std::vector<uint8_t> codes;
        int16_t last; // result of the last character
        bool drawn;
    };
    const Case cases[] = {
        {{21, 'C', '0', '1', '0', '0'}, 0, true}, // circle of 1 mm
        {{21, 'A', 'M', '0', '2', '0', '0'}, 0, true},
        {{25, '0', '1', '0', '0'}, 0, true}, // a line of 10 mm
        {{21, 21}, 0, false},                // cancelled
        {{21, '+', 'C'}, 0x110, false},      // a second shape
        {{21, 'I', 'M'}, 0x110, false},      // a second unit
        {{21, '0', 'x'}, 0x110, false},      // not a digit
        {{19, 19}, 0, false},                // superscript on and off
        {{19, 13}, 0x10E, false},            // bad everywhere
        {{19, 9}, 0x10F, false},             // bad in superscript
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.codes));
        ResetCharacterRenderer();
        session->sink.Clear();
        uint32_t flags = 0;
        int16_t result = 0;
        for (const uint8_t code : c.codes) {
            result = DrawCharacter(code, flags, 0);
        }
        EXPECT_EQ(result, c.last);
        EXPECT_EQ(session->Finish().find("PD") != std::string::npos, c.drawn);
    }
    uint32_t superscript = 0;
    DrawCharacter(19, superscript, 0);
    EXPECT_NE(superscript & RendererFlag::Superscript, 0u);
    DrawCharacter(20, superscript, 0);
    EXPECT_EQ(superscript & RendererFlag::Superscript, 0u);
    ASSERT_EQ(RunCommandProgram("TH25\rE\r"), 0);
    uint32_t flags = 0;
    EXPECT_EQ(DrawCharacter(19, flags, 0), 0x105);
}

TEST_F(GlyphDrawingTest, CentringAndNewLinesKeepToTheClipWindow) {
    Open();
    const ClipWindow window{0, 0, 100 * 25600, 50 * 25600};
    Clipping::SetClipWindow(&window);
    session->Plot("P\rBX10Y30\rE\r");
    uint32_t flags = 0;
    EXPECT_EQ(DrawCharacter(6, flags, 0), 0);
    EXPECT_NEAR(Geometry::GetPenPosition().x, 50 * 25600, 2);
    EXPECT_NE(flags & RendererFlag::CentringDone, 0u);
    // Lines below the window: the next line goes back to the text base.
    Geometry::MoveAbsolute({10 * 25600, 1 * 25600});
    Settings.Text->LineStartX = 10 * 25600;
    Settings.Text->LineStartY = 1 * 25600;
    EXPECT_EQ(DrawCharacter(10, flags, 0), 0);
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{Settings.Text->BaseX, Settings.Text->BaseY}));
    Clipping::SetClipWindow(nullptr);
}

// Stroke byte code at a glyph unit of 0.35 mm (height 3.5, unit 0.1): 8960 internal units.
class StrokeGlyphTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.StartJob();
        Geometry::MoveAbsolute({0, 0});
    }
    int16_t Render(std::vector<uint8_t> bytes) { return RenderStrokeGlyph(bytes.data(), bytes.size()); }
    GeometrySession session;
};

TEST_F(StrokeGlyphTest, MovesByTheCurrentDivisor) {
    struct Case {
        std::vector<uint8_t> bytes;
        int16_t result;
        int32_t x;
    };
    const Case cases[] = {
        {{225, 17, 10, 0, 0}, 0, 8960},          // divisor 10: 10 / 10
        {{17, 3, 0, 0}, 0, 8960},                // divisor 3: 3 / 3
        {{18, 0x00, 0x30, 0x00, 0}, 0, 8960},    // packed 12-bit dx 3
        {{18, 0xFF, 0xD0, 0x00, 0}, 0, -8960},   // packed 12-bit dx -3
        {{224, 24, 0x00, 0x02, 0}, 0, 2 * 8960}, // divisor 1, i16 along x
        {{49, 3, 1, 0, 1, 0, 1, 0, 0}, 0, 8958}, // three repeated strokes of 1/3, each truncated
        {{250, 3, 0, 20, 17, 3, 0, 0}, 0, 8960}, // checksum over 17, 3, 0
        {{250, 3, 0, 21, 17, 3, 0, 0}, -2, 0},   // checksum mismatch
        {{0}, 1, 0},                             // neither move nor checksum
        {{19, 0, 1}, -2, 0},                     // operands past the glyph
        {{250, 10, 0, 0, 0}, -2, 0},             // checksum stretch past the glyph
        {{17, 3}, -2, 0},                        // operand cut
        {{99, 0}, -2, 0},                        // no such opcode
        {{}, -2, 0},                             // no end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        Geometry::SetPenState(0);
        Geometry::MoveAbsolute({0, 0});
        EXPECT_EQ(Render(c.bytes), c.result);
        EXPECT_EQ(Geometry::GetPenPosition().x, c.x);
    }
}

// A failed checksum goes to the library's log when one is asked for, and never to the standard output.
TEST_F(StrokeGlyphTest, AFailedChecksumIsLoggedOnlyWhereAsked) {
    FontTestFolder folder;
    const std::filesystem::path log = folder.Path() / "nvplot.log";
    unsetenv(LibraryLog::FileVariable);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Render({250, 3, 0, 21, 17, 3, 0, 0}), -2);
    setenv(LibraryLog::FileVariable, log.c_str(), 1);
    EXPECT_EQ(Render({250, 3, 0, 21, 17, 3, 0, 0}), -2);
    EXPECT_EQ(Render({250, 3, 0, 20, 17, 3, 0, 0}), 0);
    unsetenv(LibraryLog::FileVariable);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::ifstream in(log);
    const std::string logged{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(logged, "checksum error, l\u00e4nge: 3, \u00fcbergeben: 15, gefunden: 14 \n");
}

TEST_F(StrokeGlyphTest, RepeatedOpcodeDrawsPenDownSegments) {
    ASSERT_EQ(Render({49, 3, 3, 0, 0, 3, 3, 0, 0}), 0);
    const std::string hpgl = session.Finish();
    EXPECT_NE(hpgl.find("PD"), std::string::npos) << hpgl;
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{2 * 8960, 8960}));
}

} // namespace
