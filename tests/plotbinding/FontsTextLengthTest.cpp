// Whether a text fits: the plotter library's length, the screen width when the library answers
// negative, compared with the width or the height by the working format's rotation.

#include "model/FontsTextLength.h"

#include "model/FontsMarking.h"
#include "model/FontsTextExtent.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "tests/platform/gdi/GuiApplication.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The fixture gives each test the same format and a cleared working format. Rotation is read from
// the global WorkingMarkingFormat, not from the format passed in, so a value left by an earlier
// test would change which limit applies.
class FontsTextLengthTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        WorkingMarkingFormat = {};
        format.FontHeight = 50;
        format.FontWidth = 100;
        format.CellHeight = 71;
        format.CharWidth = 35;
        // The format names no font here; this call sets the name that the rotation test expects
        // the library to have received.
        Fonts::FixPlotterFont("ISO_3098");
    }
    bool Fits(const std::string& text, int32_t maxWidth, int32_t maxHeight) const {
        return Program::CheckTextLength(text, format, maxWidth, maxHeight);
    }

    MarkingFormat format;
};

// "AB" measures 2 characters * 50 height * 100 width = 10000. At rotations 0 and 1800 that is held
// against maxWidth, at 900 and 2700 against maxHeight. A limit equal to the length fits, 9999 does
// not, and the other limit has no say, even at 0 or 100000.
TEST_F(FontsTextLengthTest, LibraryLengthIsComparedByTheWorkingRotation) {
    struct Case {
        int32_t rotation;
        int32_t maxWidth, maxHeight;
        bool fits;
    };
    const Case cases[] = {
        {0, 10000, 0, true},   {0, 9999, 100000, false},   {1800, 10000, 0, true},
        {900, 0, 10000, true}, {900, 100000, 9999, false}, {2700, 0, 10000, true},
    };
    for (const Case& c : cases) {
        WorkingMarkingFormat.Rotation = c.rotation;
        EXPECT_EQ(Fits("AB", c.maxWidth, c.maxHeight), c.fits)
            << c.rotation << " " << c.maxWidth << " " << c.maxHeight;
    }
    EXPECT_EQ(ScriptedPlot::LastFont(), "ISO_3098");
}

TEST_F(FontsTextLengthTest, EmptyTextFitsAnyLimit) {
    EXPECT_TRUE(Fits("", 0, 0));
}

TEST_F(FontsTextLengthTest, NegativeLibraryAnswerFallsBackToTheScreenWidth) {
    const std::string text = "Terminal 12";
    const int32_t screen = Fonts::TextWidth(nullptr, format, text);
    ASSERT_GT(screen, 0);
    // The answer is scripted again before each call, so nothing depends on it outlasting one call.
    // The limits screen and screen - 1 bracket the fallback width exactly.
    for (const int32_t answer : {-1, -2}) {
        ScriptedPlot::Answer(answer);
        EXPECT_TRUE(Fits(text, screen, 0)) << answer;
        ScriptedPlot::Answer(answer);
        EXPECT_FALSE(Fits(text, screen - 1, 1000000)) << answer;
    }
}

TEST_F(FontsTextLengthTest, ScreenExtentFollowsHeightWidthAndText) {
    int32_t width = 0, height = 0;
    Fonts::TextExtent(nullptr, format, "AB", width, height);
    EXPECT_GT(width, 0);
    EXPECT_GE(height, format.CellHeight * 100);
    EXPECT_GT(Fonts::TextWidth(nullptr, format, "ABAB"), width);

    MarkingFormat wide = format;
    wide.CharWidth = format.CharWidth * 2;
    // Doubling CharWidth need not double the extent exactly, so more than one and a half times is
    // enough.
    EXPECT_GT(Fonts::TextWidth(nullptr, wide, "AB"), width * 3 / 2);

    MarkingFormat flat = format;
    // width and height still hold the first call's positive results, so the zeros show that a zero
    // cell height overwrites both.
    flat.CellHeight = 0;
    Fonts::TextExtent(nullptr, flat, "AB", width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

} // namespace
