// The glyph measuring memo gives exactly what running the glyph programs gives: every glyph of every
// built font under several text transforms and from several start positions, texts whose control
// pieces change the text state (with and without the shortcuts for control pieces), glyphs that read
// variables, and a font file that changes.

#include "FontTestFiles.h"
#include "SyntheticFont.h"
#include "TextSession.h"

#include "plotlib/engine/FontFiles.h"
#include "plotlib/engine/FontImageCache.h"
#include "plotlib/engine/FontSelection.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/GlyphMeasureMemo.h"
#include "plotlib/engine/Glyphs.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/TextMeasuring.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/TextPrograms.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Engine;
namespace Memo = GlyphMeasureMemo;

// Everything a measured glyph leaves that the memo puts back, as numbers.
std::vector<int64_t> Snapshot(int16_t result) {
    const PenState& pen = Geometry::State();
    return {result,
            pen.Measured.x,
            pen.Measured.y,
            pen.Pen.x,
            pen.Pen.y,
            pen.Flags,
            reinterpret_cast<intptr_t>(pen.Current),
            std::bit_cast<int64_t>(pen.LastTextVector.x),
            std::bit_cast<int64_t>(pen.LastTextVector.y),
            Interpreter.FrameIndex,
            Interpreter.InterpreterDepth,
            reinterpret_cast<intptr_t>(Interpreter.ErrorLabel[1])};
}

// Text state set-ups the glyphs are measured under (each program ends with E).
const char* const kTextStates[] = {
    "E\r",
    "TH7.5\rE\r",
    "TW0.8\rTA-15\rE\r",
    "TH2.25\rTW1.3\rTA20\rE\r",
};

// Start positions of the measured pen, internal units.
const IntVector kStarts[] = {{0, 0}, {123457, -98765}, {-40000001, 7}};

class GlyphMeasureMemoTest : public ::testing::Test {
protected:
    void SetUp() override { Memo::Testing::Clear(); }
    void TearDown() override {
        Memo::Testing::SetEnabled(true);
        Engine::Testing::SetControlPieceShortcuts(true);
        Memo::Testing::Clear();
    }

    // Every glyph of the current table measured in each text state from each start, in order; each
    // pass starts from the pen and text state of the first.
    std::vector<std::vector<int64_t>> MeasureEveryGlyph() {
        if (!started) {
            startPen = Geometry::State();
            startText = *Settings.Text;
            started = true;
        }
        Geometry::State() = startPen;
        *Settings.Text = startText;
        TextPlacement::ApplyCurrentDrawingState();
        std::vector<std::vector<int64_t>> results;
        for (const char* state : kTextStates) {
            EXPECT_EQ(RunCommandProgram(state), 0) << state;
            for (const IntVector start : kStarts) {
                const uint16_t measuring = Geometry::SetMeasuring(1);
                for (uint16_t code = 0; code < 256; ++code) {
                    Geometry::State().Measured = start;
                    results.push_back(Snapshot(Glyphs::DrawGlyph(code, Glyphs::kMeasureFlag, 0)));
                }
                Geometry::SetMeasuring(measuring);
            }
        }
        return results;
    }

    bool started = false;
    PenState startPen;
    TextState startText;
};

TEST_F(GlyphMeasureMemoTest, EveryGlyphOfEveryBuiltFontMeasuresAsItsProgramRuns) {
    TextSession session(NORVANE_BIN_DIR, "ISO_3098");
    ASSERT_EQ(session.selected, 0) << "the built plotter fonts are missing";
    int fonts = 0;
    for (const FontFileInfo& info : FontFileTable()) {
        const std::string file = info.file;
        if (file.empty() ||
            !std::filesystem::exists(std::filesystem::path(NORVANE_BIN_DIR) / "fonts" / file)) {
            continue;
        }
        SCOPED_TRACE(file);
        ASSERT_EQ(FontSelection::SelectCharacterTable(static_cast<uint16_t>(info.number)), 0);
        started = false;
        Memo::Testing::SetEnabled(false);
        const auto run = MeasureEveryGlyph();
        Memo::Testing::SetEnabled(true);
        Memo::Testing::Clear();
        const auto recorded = MeasureEveryGlyph();
        EXPECT_GT(Memo::Testing::Travels(), 0u);
        const auto replayed = MeasureEveryGlyph();
        ASSERT_EQ(run.size(), recorded.size());
        for (size_t i = 0; i < run.size(); ++i) {
            ASSERT_EQ(recorded[i], run[i]) << "glyph " << i % 256 << " of set-up " << i / 256;
            ASSERT_EQ(replayed[i], run[i]) << "glyph " << i % 256 << " of set-up " << i / 256;
        }
        ++fonts;
    }
    EXPECT_GE(fonts, 20);
}

TEST_F(GlyphMeasureMemoTest, TextsWithStateChangesMeasureAsWithoutTheMemo) {
    TextSession session(NORVANE_BIN_DIR, "ISO_3098");
    ASSERT_EQ(session.selected, 0);
    HpglWriter::DisableHpglOutput();
    // "Kälteölüße" and friends through the text programs (table switches with their heights), and
    // control pieces that change height, width, slant, distance, bold copies and underline.
    const std::vector<std::string> programs = [] {
        std::vector<std::string> built;
        // Windows-1252: "Kälteölüße", "Maß" (ending in the other table), "Übergröße", "Straße 12",
        // "ÄÄÄ", "Äpfel Öl Übel".
        for (const char* text : {"K\xe4lte\xf6l\xfc\xdf"
                                 "e",
                                 "Terminal12", "\xc4\xd6\xdc \xb0 \xb5 1\xbd", "Ma\xdf",
                                 "\xdc"
                                 "bergr\xf6\xdf"
                                 "e",
                                 "Stra\xdf"
                                 "e 12",
                                 "\xc4\xc4\xc4",
                                 "\xc4pfel \xd6l \xdc"
                                 "bel"}) {
            std::string program;
            EXPECT_EQ(BuildTextProgram(text, program, 4096), 0);
            built.push_back(program);
        }
        built.push_back("AB\rTH5\rT/CD\rTW0.7\rTA-20\rT/EF\rTD30\rT/GH");
        built.push_back("AV\rBN2:X1Y1\rT/AV\rBN0:X0Y0\rT/W");
        built.push_back("X\rUL1\rT/Y Z\rUL0\rT/Q");
        // Pieces that change a setting back and forth, and one that sets it to what it is.
        built.push_back("AB\rTW0.7\rT/CD\rTW1\rT/EF\rTW0.7\rT/GH\rTW0.7\rT/IJ");
        built.push_back("AB\rTA-20\rT/CD\rTA90\rT/EF\rTH3.5\rT/GH\rTH4\rT/IJ");
        return built;
    }();
    for (const int32_t mode : {0, 1}) {
        for (const std::string& program : programs) {
            SCOPED_TRACE(program);
            Memo::Testing::SetEnabled(false);
            Engine::Testing::SetControlPieceShortcuts(false);
            const int32_t run =
                mode == 0 ? MeasureTextLength(program.c_str()) : MeasureCharLength(program.c_str());
            EXPECT_GT(run, 0);
            const auto runState = Snapshot(0);
            Memo::Testing::SetEnabled(true);
            Engine::Testing::SetControlPieceShortcuts(true);
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(mode == 0 ? MeasureTextLength(program.c_str()) : MeasureCharLength(program.c_str()),
                          run);
                EXPECT_EQ(Snapshot(0), runState);
            }
        }
    }
    EXPECT_GT(Memo::Testing::Travels(), 0u);
}

// A: straight, memorised. B reads a variable and C sets one: run every time.
class SyntheticMemoTest : public GlyphMeasureMemoTest {
protected:
    static SyntheticFont Font(const char* aStep) {
        SyntheticFont font;
        font.Glyph('A', std::string("P0\r") + aStep + "\rP3\rSY1\rP0\rE\r");
        font.Glyph('B', "P0\rSX0+W\rE\r");
        font.Glyph('C', "P0\rW=W+1\rSX1\rE\r");
        return font;
    }
    void Open() {
        folder.Write("fonts/hp2.bin", Font("SX10").Bytes());
        session = std::make_unique<TextSession>(folder.Path(), "HP_2");
        ASSERT_EQ(session->selected, 0);
        HpglWriter::DisableHpglOutput();
    }
    static double Width(const char* text) { return MeasureStringWidth(text); }

    FontTestFolder folder;
    std::unique_ptr<TextSession> session;
};

TEST_F(SyntheticMemoTest, OnlyStraightGlyphsAreRemembered) {
    Open();
    const double a = Width("A");
    EXPECT_GT(a, 0.0);
    EXPECT_EQ(Width("A"), a);
    EXPECT_EQ(Memo::Testing::Travels(), 1u);
    ASSERT_EQ(RunCommandProgram("W=2\rE\r"), 0);
    const double b2 = Width("B");
    EXPECT_GT(b2, 0.0);
    ASSERT_EQ(RunCommandProgram("W=5\rE\r"), 0);
    EXPECT_NEAR(Width("B"), b2 * 2.5, 1e-3);
    EXPECT_NEAR(Width("C"), Width("C"), 1e-9);
    EXPECT_EQ(Memo::Testing::Travels(), 1u);
}

TEST_F(SyntheticMemoTest, AChangedFontFileIsMeasuredAnew) {
    Open();
    const double narrow = Width("A");
    folder.Write("fonts/hp2.bin", Font("SX20").Bytes());
    FontImageCache::CheckFilesAgain();
    Engine::Testing::ForgetTextStyle();
    ASSERT_EQ(SetTextStyle(35, 100, 0, 0, "HP_2"), 0);
    EXPECT_NEAR(Width("A"), narrow * 2.0, 1e-3);
}

} // namespace
