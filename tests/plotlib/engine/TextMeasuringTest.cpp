// Text lengths measured with small fonts: by the width table (text and character mode, table
// switches, the device's calibration) and by the measuring frame (trailing blanks).

#include "FontTestFiles.h"
#include "SyntheticFont.h"
#include "TextSession.h"

#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextMeasuring.h"
#include "plotlib/engine/Underline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Engine;

class TextMeasuringTest : public ::testing::Test {
protected:
    void Open(const SyntheticFont& font) {
        folder.Write("fonts/hp2.bin", font.Bytes());
        session = std::make_unique<TextSession>(folder.Path(), "HP_2");
        ASSERT_EQ(session->selected, 0);
        HpglWriter::DisableHpglOutput();
        ASSERT_GT(Unit(), 100.0);
    }
    // 1/1000 mm per glyph unit of the current text state.
    static double Unit() {
        const TextState& text = *Settings.Text;
        return text.CharacterHeight * text.GlyphUnitX * text.WidthFactor * 1000.0;
    }

    FontTestFolder folder;
    std::unique_ptr<TextSession> session;
};

// A: 10 units of advance with bearings 0.1 and 0.1; B: 10 units with bearings 0.2 and 0.3. Font 1
// has an A of 20 units.
class MetricMeasuringTest : public TextMeasuringTest {
protected:
    void SetUp() override {
        SyntheticFont bll;
        bll.Glyph('A', "SX20\rE\r").Width('A', 500, 1000, 500);
        folder.Write("fonts/bll.bin", bll.Bytes());
        SyntheticFont hp2;
        hp2.Glyph('A', "P3\rSX8\rP0\rSX2\rE\r").Width('A', 100, 800, 100);
        hp2.Glyph('B', "P3\rSX9.5\rP0\rSX0.5\rE\r").Width('B', 200, 500, 300);
        Open(hp2);
    }
};

TEST_F(MetricMeasuringTest, TextModeLeavesOutTheOuterBearings) {
    for (const uint32_t deviceType : {0u, 1u}) {
        SCOPED_TRACE(deviceType);
        SetEngineDeviceType(deviceType); // type 1 has an x factor of 1.00069
        EXPECT_NEAR(MeasureCharLength("AB"), 20 * Unit(), 1.0);
        EXPECT_NEAR(MeasureTextLength("AB"), (20 - 0.1 - 0.3) * Unit(), 1.0);
        EXPECT_NEAR(MeasureTextLength("B"), (10 - 0.2 - 0.3) * Unit(), 1.0);
    }
    SetEngineDeviceType(0);
    EXPECT_EQ(MeasureTextLength(""), 0);
}

TEST_F(MetricMeasuringTest, ControlPiecesSwitchTablesWithoutCountingAsCharacters) {
    const char program[] = "A\rCT01\rT/A\rCT07\rT/B";
    EXPECT_NEAR(MeasureCharLength(program), 40 * Unit(), 1.0);
    EXPECT_NEAR(MeasureTextLength(program), (40 - 0.1 - 0.3) * Unit(), 1.0);
    EXPECT_EQ(PlotterFonts::State().CurrentFontNumber, 7);
    EXPECT_EQ(MeasureTextLength("A\rCT99\rT/A"), kMeasureFailed);
}

TEST_F(MetricMeasuringTest, AHeightSetInAControlPieceEndsWithTheText) {
    const int32_t before = MeasureCharLength("AB");
    const char program[] = "A\rCT01\rTH1.00\rT/A\rCT07\rT/B";
    const int32_t first = MeasureCharLength(program);
    EXPECT_EQ(MeasureCharLength(program), first);
    EXPECT_EQ(MeasureCharLength("AB"), before);
}

// A glyph whose program sets a height draws with it on a level of its own: the glyphs around it,
// measured from the memo of their runs or run again, keep the text's height.
TEST_F(TextMeasuringTest, AGlyphsOwnHeightDoesNotReachTheGlyphsAroundIt) {
    SyntheticFont hp2;
    hp2.Glyph('A', "SX10\rE\r").Width('A', 0, 1000, 0);
    hp2.Glyph('H', "TH7\rSX10\rE\r").Width('H', 0, 1000, 0);
    Open(hp2);
    const double height = Settings.Text->CharacterHeight;
    const int32_t a = MeasureCharLength("A");
    const int32_t h = MeasureCharLength("H");
    EXPECT_NEAR(h, a * 7.0 / height, 1.0); // 10 units at 7 mm
    for (const char* text : {"AHA", "HAA", "AAH"}) {
        SCOPED_TRACE(text);
        EXPECT_NEAR(MeasureCharLength(text), 2 * a + h, 2.0);
        EXPECT_EQ(Settings.GraphicsLevel, 0);
        EXPECT_EQ(Settings.Text->CharacterHeight, height);
    }
}

// The expression values of the current table and of widths in the loaded font. The width tables
// (in 1/100 units) hold only A and B (every other code is marked missing), both 10 units wide in
// font 7, so that the average character is as wide as each of them; font 1's A is 20 units wide.
TEST_F(TextMeasuringTest, TableAndWidthsReadBackInExpressions) {
    const auto onlyTheirOwn = [](SyntheticFont& font) {
        for (int code = 0; code < 256; ++code) {
            font.Width(static_cast<uint8_t>(code), 0, MemoryImage::kMissingWidth, 0);
        }
    };
    const char setUp[] = "IT0700\rIR0700\rIW0100,100\rKP0A00\r";
    SyntheticFont bll(setUp);
    onlyTheirOwn(bll);
    bll.Glyph('A', "SX20\rE\r").Width('A', 500, 1000, 500);
    folder.Write("fonts/bll.bin", bll.Bytes());
    SyntheticFont hp2(setUp);
    onlyTheirOwn(hp2);
    hp2.Glyph('A', "P3\rSX8\rP0\rSX2\rE\r").Width('A', 100, 800, 100);
    hp2.Glyph('B', "P3\rSX9.5\rP0\rSX0.5\rE\r").Width('B', 200, 500, 300);
    Open(hp2);
    ASSERT_EQ(RunCommandProgram("&S=\"ABA\"\rT=CT\rW=CHARW\rL=STRW(&S)\rE\r"), 0);
    EXPECT_EQ(EngineTest::NumberOf("T"), 1.0);
    EXPECT_NEAR(EngineTest::NumberOf("W") * 1000.0, 10 * Unit(), 1.0);
    EXPECT_NEAR(EngineTest::NumberOf("L") * 1000.0, 30 * Unit(), 1.0);
    EXPECT_NEAR(EngineTest::NumberOf("L") * 1000.0, MeasureCharLength("ABA"), 1.0);
    ASSERT_EQ(RunCommandProgram("CT01\rW=CHARW\rE\r"), 0);
    EXPECT_NEAR(EngineTest::NumberOf("W") * 1000.0, 20 * Unit(), 1.0);
}

TEST_F(MetricMeasuringTest, TextBoundsLieOutsideControlPieces) {
    const char program[] = "\rCT01\rT/AB\rCT07\rT/C\rTH2";
    const char* first = nullptr;
    const char* last = nullptr;
    FindTextBounds(program, first, last);
    EXPECT_EQ(first, program + 8);
    EXPECT_EQ(last, program + 18);
    FindTextBounds("\rCT01\rT/", first, last);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(last, nullptr);
    // A piece ends at its first "T/", whatever slashes and T's come before it.
    const struct {
        const char* program;
        ptrdiff_t first;
        ptrdiff_t last;
    } pieces[] = {
        {"\rA/B\rT/C", 7, 7}, {"\r/T/CD", 4, 5},          {"\rTT/C", 4, 4},         {"\rT//C", 3, 4},
        {"\rT/T/", 3, 4},     {"AT/B\rCT01\rT/C", 0, 12}, {"A\rCT01\rTH2/3", 0, 0}, {"\rCT01", -1, -1},
    };
    for (const auto& c : pieces) {
        FindTextBounds(c.program, first, last);
        EXPECT_EQ(first == nullptr ? -1 : first - c.program, c.first) << c.program;
        EXPECT_EQ(last == nullptr ? -1 : last - c.program, c.last) << c.program;
    }
    uint16_t code = 0;
    const std::string tooLong = "\r" + std::string(kTextControlCapacity + 1, ' ') + "T/A";
    EXPECT_EQ(RunTextControl(tooLong.c_str(), code), tooLong.c_str() + tooLong.size() - 1);
    EXPECT_NE(code, 0);
}

// Without a width table: A is a stroke of 10 units that advances 10, the blank advances 6.
class FrameMeasuringTest : public TextMeasuringTest {
protected:
    void SetUp() override {
        SyntheticFont hp2("IT0700\rIR0700\r");
        hp2.Glyph('A', "P3\rSX10\rP0\rE\r").Glyph(' ', "SX6\rE\r");
        Open(hp2);
    }
};

TEST_F(FrameMeasuringTest, TheDrawnExtentIsTheLength) {
    EXPECT_NEAR(MeasureTextLength("AA"), 20 * Unit(), 1.0);
    EXPECT_NEAR(MeasureCharLength("A "), 16 * Unit(), 1.0);
    // A trailing blank ends the trailing distance before the pen; below 0.5 it counts as 2.
    Underline::SetTrailingDistance(4.0);
    EXPECT_NEAR(MeasureTextLength("A "), 12 * Unit(), 1.0);
    Underline::SetTrailingDistance(0.3);
    EXPECT_NEAR(MeasureTextLength("A "), 14 * Unit(), 1.0);
}

} // namespace
