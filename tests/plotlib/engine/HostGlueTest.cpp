// The style and device-type set-up that every drawing export runs before its program.

#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/FontFileSearch.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/PlotterFonts.h"
#include "tests/plotlib/engine/DrawingSession.h"
#include "tests/plotlib/engine/FontTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using Engine::Settings;

// Sets styles and device types through the host glue and checks both the engine's settings and the
// HP-GL that a session's Draw returns. A style equal to the last one leaves the text state alone,
// while a changed one resets it, so the tests alter the height with a small program and see
// whether the change survives. Remembered style, font library folder and reader variables are
// shared by the whole engine, so the fixture forgets the style before and after each test and puts
// the folder back.
class TextStyle : public testing::Test {
protected:
    void SetUp() override {
        Engine::PlotterFonts::SetLibraryFolder(NORVANE_BIN_DIR);
        Engine::Testing::ForgetTextStyle();
    }
    void TearDown() override {
        Engine::Testing::ForgetTextStyle();
        Engine::PlotterFonts::SetLibraryFolder(Engine::ModuleFolder());
    }
    DrawingSession session;
};

TEST_F(TextStyle, TheSameStyleTwiceResetsOnce) {
    // The height is given in tenths of a millimetre and the width in percent: 35 is 3.5 mm, and
    // 3.5 * 0.9 gives the 3.15 below.
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    // The height of HP_2's file is 0.9 of the nominal height.
    EXPECT_DOUBLE_EQ(Settings.DefaultText.CharacterHeight, 3.15);
    // TH5 serves as a marker in the current text state: a reset would bring back 3.15, so 5.0
    // after the second call means that nothing was reset.
    session.Draw("TH5\rE\r");
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    EXPECT_DOUBLE_EQ(Settings.Text->CharacterHeight, 5.0);
}

TEST_F(TextStyle, ANewAngleResetsWithTheNewRotationAndKeepsTheFont) {
    ASSERT_EQ(Engine::SetTextStyle(35, 80, 0, 0, "HP_2"), 0);
    const uint16_t font = Engine::PlotterFonts::State().CurrentFontNumber;
    session.Draw("TH5\rE\r");
    // Only angle and mirror differ from the call before, which is enough for a reset: the marker
    // height of 5 is gone while the font number stays.
    ASSERT_EQ(Engine::SetTextStyle(35, 80, 30, 1, "HP_2"), 0);
    EXPECT_DOUBLE_EQ(Engine::CurrentGraphicsState().Rotation, 30.0);
    EXPECT_EQ(Engine::CurrentGraphicsState().Mirror, 1);
    EXPECT_DOUBLE_EQ(Settings.DefaultText.WidthFactor, 0.8);
    EXPECT_NE(Settings.Text->CharacterHeight, 5.0);
    EXPECT_EQ(Engine::PlotterFonts::State().CurrentFontNumber, font);
}

TEST_F(TextStyle, AnUnknownFontChangesNothing) {
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    session.Draw("TH5\rE\r");
    // The failed call must not count as the last style. If it did, the next call would see a
    // difference, reset the text state and lose the height of 5.
    EXPECT_EQ(Engine::SetTextStyle(50, 100, 0, 0, "NoSuchFont"), Engine::PlotterFonts::kNotInCatalogue);
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    EXPECT_DOUBLE_EQ(Settings.Text->CharacterHeight, 5.0);
}

TEST_F(TextStyle, TheDeviceTypeSetAfterTheStyleScalesTheFirstDrawing) {
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    // The device type comes after the style on purpose: its scale must reach the very next
    // drawing. 10 mm are 400 steps on type 4 and 1000 steps on type 0.
    ASSERT_EQ(Engine::SetEngineDeviceType(4), 0);
    EXPECT_EQ(session.Draw("P3\rSX10\rP\rE\r"), "\n;PDPR400,0;\nPU");
    ASSERT_EQ(Engine::SetEngineDeviceType(0), 0);
    EXPECT_EQ(session.Draw("P3\rSX10\rP\rE\r"), "\n;PDPR1000,0;\nPU");
}

// The text export's programs with the style of HP_2 at 3.5 mm (3.15 mm of glyph height).
TEST_F(TextStyle, UnderlinedTextOfTheTextExport) {
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    const std::vector<Stroke> strokes =
        PenDownStrokes(session.Draw("P\rBX10.000Y10.000\rUL1\rT/AB\rUL0\rE\r"));
    ASSERT_GE(strokes.size(), 2u);
    const Stroke& underline = strokes.back();
    ASSERT_EQ(underline.points.size(), 2u);
    // 0.3 heights below the base line, from below the start of the text.
    EXPECT_NEAR(underline.points[0].x, 1000, 1);
    // 0.3 * 3.15 mm is 0.945 mm, or 94.5 steps of 1/100 mm, below the base line at 1000.
    EXPECT_NEAR(underline.points[0].y, 1000 - 94.5, 1);
    EXPECT_NEAR(underline.points[1].y, underline.points[0].y, 1);
    const Box text = StrokeBox({strokes.begin(), strokes.end() - 1});
    EXPECT_GT(underline.points[1].x, text.Right - 100);
    EXPECT_LT(underline.points[1].x, text.Right);
}

TEST_F(TextStyle, RectangleFrameAroundText) {
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    const std::vector<Stroke> strokes =
        PenDownStrokes(session.Draw("P\rBX10.000Y30.000\rFRR\rT/AB\rFR0\rE\r"));
    ASSERT_GE(strokes.size(), 2u);
    const Stroke& frame = strokes.back();
    // Four corners and the first one again to close the rectangle.
    ASSERT_EQ(frame.points.size(), 5u);
    const Box outline = StrokeBox({frame});
    const Box text = StrokeBox({strokes.begin(), strokes.end() - 1});
    EXPECT_LT(outline.Left, text.Left);
    EXPECT_LT(outline.Bottom, text.Bottom);
    EXPECT_GT(outline.Right, text.Right);
    EXPECT_GT(outline.Top, text.Top);
}

// An HP-GL file scales, turns and sizes its drawing and labels as it says; what the next export
// draws with the same style comes out as it did before the file.
TEST_F(TextStyle, DrawingAfterAnHpglFileIsWrittenAsBeforeIt) {
    FontTestFolder folder;
    const std::filesystem::path file =
        folder.Write("scaled.plt", "IN;SC0,100,0,100;SI1,2;SL0.5;LT2,4;IW0,0,4000,4000;PA50,50;PD60,60;"
                                   "LBX\x03;PU;");
    const std::string program = "P\rBX10Y10\rP3\rSX20\rSY-10\rSX-20\rSY10\rP\rBX40Y10\rCCX5\rP3\rCR\rP\r"
                                "BX60Y10\rT/AB\rP\rBX200Y200\rP3\rSX10\rP\rE\r";
    // From the first pen-down on: the move there starts from wherever the pen stood.
    const auto drawn = [&] {
        const std::string written = session.Draw(program);
        // Without a PD, find gives npos, and substr would throw; the minimum makes the result an
        // empty string instead.
        return written.substr(std::min(written.find("PD"), written.size()));
    };
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    ASSERT_EQ(Engine::SetEngineDeviceType(0), 0);
    const std::string before = drawn();
    // Two empty drawings would also be equal, so the 20 by 10 mm rectangle must be there at 100
    // steps to the millimetre before anything is compared.
    ASSERT_NE(before.find("PR2000,0,0,-1000,-2000,0,0,1000"), std::string::npos) << before;
    // Double scale, shifted and turned by 30 degrees, so that every placement value checked at the
    // end has left its neutral value.
    ASSERT_EQ(HpglReader::PlotHpglFile(file.c_str(), 2000, 1000, 1000, 30), 0);
    session.Draw("E\r");
    ASSERT_EQ(Engine::SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    ASSERT_EQ(Engine::SetEngineDeviceType(0), 0);
    EXPECT_EQ(drawn(), before);
    // HP-GL glyphs are placed by no file.
    const HpglReader::ReaderVariables& reader = HpglReader::Reader();
    EXPECT_EQ(reader.FileScale, 1.0);
    EXPECT_EQ(reader.FileAngle, 0.0);
    EXPECT_EQ(reader.FileOffsetX, 0.0);
    EXPECT_EQ(reader.FileOffsetY, 0.0);
}

} // namespace
