// The picture on the canvas, read back pixel by pixel.

#include "tests/layouteditors/TagLayoutTestSupport.h"

#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Colors::Rgb;

// Draws small layouts on the test host's surface and compares single pixels with the colours
// expected there. Layout coordinates are hundredths of a millimetre and the zoom is 0.05, so 100
// units are 5 pixels, counted from FrameLeft and FrameTop. A test calls View for the size and
// outline, fills the lists together with their Has flags, and calls DrawLayout before it reads
// pixels. At reads by canvas position, Polar by angle and distance on the round outline.
constexpr Gdi::Color LightGrey = Rgb(192, 192, 192);
constexpr Gdi::Color Grey = Rgb(160, 160, 160);
constexpr Gdi::Color DarkGrey = Rgb(128, 128, 128);
constexpr Gdi::Color White = Rgb(255, 255, 255);

class TagLayoutDrawingTest : public TagLayoutTest {
protected:
    // Rounds to the nearest pixel, so fractional frame and centre positions can be passed as they
    // are.
    Gdi::Color At(double x, double y) const {
        return host.surface.GetPixel(static_cast<int32_t>(std::lround(x)),
                                     static_cast<int32_t>(std::lround(y)));
    }
    // The pixel at the angle (degrees, counter-clockwise from three o'clock) and distance from the centre.
    Gdi::Color Polar(double degrees, double radius) const {
        const double a = degrees * 3.14159265358979 / 180;
        // The sine is subtracted because y grows downwards on the canvas; 90 degrees thus lies
        // above the centre.
        return At(editor.layout.CenterX + radius * std::cos(a), editor.layout.CenterY - radius * std::sin(a));
    }
};

TEST_F(TagLayoutDrawingTest, SurroundStripBodyGridAndSelectedMarkings) {
    View(6000, 2000, 0, 0.05);
    LabelLayout& l = editor.layout;
    l.HasMarkings = FlagTrue;
    // In pixels from the frame the markings span 5 to 45 and 55 to 95 across and 5 to 45 down, so
    // the points at 20 and 75 lie well inside them.
    l.Markings = {{FlagTrue, 0, -1, 100, 100, 900, 900}, {FlagFalse, 0, -1, 1100, 100, 1900, 900}};
    editor.DrawLayout();
    EXPECT_EQ(At(999, 799), DarkGrey) << "the surround";
    EXPECT_EQ(At(20, 20), ColorSettings.FormBackground) << "the control strip";
    EXPECT_EQ(At(l.GridLeft + 10, l.GridTop + 70), LightGrey) << "the body between grid lines";
    EXPECT_EQ(At(l.GridLeft + 10, l.GridTop + 60), Grey) << "a grid line";
    EXPECT_EQ(At(l.FrameLeft + 20, l.FrameTop + 12), ColorSettings.LabelBackground) << "the selected marking";
    EXPECT_EQ(At(l.FrameLeft + 75, l.FrameTop + 12), White);
    EXPECT_EQ(host.draws, 1);
}

TEST_F(TagLayoutDrawingTest, RadialMarkingsAreRingSegmentsCounterClockwiseFromBeginToEnd) {
    View(3000, 3000, -1, 0.05);
    LabelLayout& l = editor.layout;
    l.HasRadialMarkings = FlagTrue;
    // In pixels this ring runs from 25 to 70, so distance 50 meets it and 10 falls into its hole.
    l.RadialMarkings = {{FlagFalse, 0, 90, 500, 1400}};
    editor.DrawLayout();
    EXPECT_EQ(Polar(40, 50), White) << "inside the quarter ring";
    EXPECT_EQ(Polar(40, 10), LightGrey) << "inside the inner radius";
    EXPECT_EQ(Polar(140, 50), LightGrey) << "outside its angles";
    // The segment passes 0 on its way from 300 to 60, so a plain comparison of begin <= angle <=
    // end would miss both 5 and 350.
    l.RadialMarkings = {{FlagTrue, 300, 60, 500, 1400}};
    editor.DrawLayout();
    EXPECT_EQ(Polar(5, 50), ColorSettings.LabelBackground) << "through the rightward direction";
    EXPECT_EQ(Polar(350, 50), ColorSettings.LabelBackground);
    EXPECT_EQ(Polar(100, 50), LightGrey);
}

TEST_F(TagLayoutDrawingTest, OneGridLineEachWayOnASmallLabelAndNoBodyForAnotherFrameType) {
    View(600, 600, 0, 0.05);
    const LabelLayout& l = editor.layout;
    // Zero steps still give one line. The assertion makes sure that the count below really tests
    // this case.
    ASSERT_EQ(l.GridStepsX, 0);
    ASSERT_EQ(l.GridStepsY, 0);
    editor.DrawLayout();
    int greyColumns = 0;
    // Scans one row near the top and leaves out the pixels at the frame's own edges.
    for (int x = static_cast<int>(l.FrameLeft) + 1; x < static_cast<int>(l.FrameRight) - 1; ++x)
        greyColumns += At(x, l.FrameTop + 3) == Grey ? 1 : 0;
    EXPECT_EQ(greyColumns, 1);

    View(600, 600, 5, 0.05);
    editor.DrawLayout();
    EXPECT_EQ(At(l.CenterX + 3, l.CenterY + 3), DarkGrey) << "no body";
}

TEST_F(TagLayoutDrawingTest, ShapesSeparatorsAndDrillingsPaintOverTheGrid) {
    View(6000, 2000, 0, 0.05);
    LabelLayout& l = editor.layout;
    l.HasShapes = l.HasSeparators = l.HasDrillings = FlagTrue;
    l.Shapes = {{FlagTrue, 0, -1, 200, 200, 1000, 1000}};
    l.Separators = {{FlagFalse, 0, -1, 2000, 100, 2000, 1900}};
    // Both drillings span 25 to 45 pixels down. Kind 3 goes on for half of those 20 pixels, to 55,
    // so the point at 54 is just inside.
    l.Drillings = {{FlagFalse, 2, -1, 3000, 500, 3400, 900}, {FlagFalse, 3, -1, 4000, 500, 4400, 900}};
    editor.DrawLayout();
    // 10 pixels is the rectangle's left edge, so this point tests the outline and not the inside.
    EXPECT_EQ(At(l.FrameLeft + 10, l.FrameTop + 30), ColorSettings.Borders) << "the selected rectangle";
    EXPECT_EQ(At(l.FrameLeft + 100, l.FrameTop + 50), Rgb(0, 0, 0)) << "the separator";
    EXPECT_EQ(At(l.FrameLeft + 160, l.FrameTop + 35), LightGrey) << "a drilling of kind 2";
    EXPECT_EQ(At(l.FrameLeft + 210, l.FrameTop + 35), DarkGrey);
    EXPECT_EQ(At(l.FrameLeft + 210, l.FrameTop + 54), DarkGrey)
        << "kind 3 reaches half the first one's height lower";
}

} // namespace
