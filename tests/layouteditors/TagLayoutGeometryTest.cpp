// The acceptance tests of components on the three outlines, the angle of a point and the hit test.

#include "data/DataState.h"
#include "model/ProjectState.h"
#include "tests/layouteditors/TagLayoutTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace LayoutEditors;

// Checks the functions that decide whether a component may lie at a place, then the angle of a
// point, the hit test and the showing of the measure items. The area checks take canvas pixels, 5
// to the millimetre here, and return a code, so a refused case is built to break one rule while it
// meets the others. View has to come first, since the area bounds, the centre and the zoom depend
// on it; the references to editor.layout follow each new View. The hit test and the measure items
// also depend on global device and designer settings.
TEST_F(TagLayoutTest, RectanglesAreTestedAgainstTheUsableAreaOfEachOutline) {
    // 60 x 20 mm at 5 pixels per millimetre: 1 mm is 5 pixels.
    View(6000, 2000, 0, 0.05);
    const LabelLayout& l = editor.layout;
    // 10 pixels inside the area, so the size alone decides the first two checks.
    const float x = l.AreaLeft + 10, y = l.AreaTop + 10;
    EXPECT_EQ(CheckRectangleInArea(editor.layout, editor.view.zoom, x, y, x + 5, y + 5), AreaFits)
        << "exactly 1 mm";
    // 4 pixels are 0.8 mm, and one short side is enough for the refusal.
    EXPECT_EQ(CheckRectangleInArea(editor.layout, editor.view.zoom, x, y, x + 4, y + 5), AreaTooSmall);
    EXPECT_EQ(CheckRectangleInArea(editor.layout, editor.view.zoom, l.AreaLeft - 1, y, x + 20, y + 5),
              AreaOutside);
    EXPECT_EQ(CheckEllipseInArea(editor.layout, editor.view.zoom, x, y, x + 5, y + 4), AreaTooSmall);

    // A circle of 30 mm: a square whose corners lie just inside the usable circle fits.
    View(3000, 3000, -1, 0.05);
    // Half the side of the largest square in the circle, rounded down to a tenth of a pixel so
    // that float rounding cannot push a corner outside. A radius of 73.5 pixels, for instance,
    // gives 51.9.
    const float h = std::floor(l.AreaRadiusX / std::sqrt(2.0F) * 10) / 10;
    EXPECT_EQ(CheckRectangleInArea(editor.layout, editor.view.zoom, l.CenterX - h, l.CenterY - h,
                                   l.CenterX + h, l.CenterY + h),
              AreaFits);
    // One more pixel to the right and down takes the lower right corner out of the circle.
    EXPECT_EQ(CheckRectangleInArea(editor.layout, editor.view.zoom, l.CenterX - h, l.CenterY - h,
                                   l.CenterX + h + 1, l.CenterY + h + 1),
              AreaOutside);
    EXPECT_EQ(CheckEllipseInArea(editor.layout, editor.view.zoom, l.CenterX - 70, l.CenterY - 10,
                                 l.CenterX + 70, l.CenterY + 10),
              AreaFits)
        << "an ellipse's four extreme points lie in the circle, its box's corners do not";

    // An arch 30 mm wide and 25 mm high: below the centre only the area rectangle counts.
    View(3000, 2500, 1, 0.05);
    EXPECT_EQ(CheckRectangleInArea(editor.layout, editor.view.zoom, l.AreaLeft, l.CenterY + 1, l.AreaRight,
                                   l.AreaBottom),
              AreaFits);
    // Five pixels above the centre a half circle of radius 73.5 reaches only about 73.3 to each
    // side, so a rectangle as wide as the area no longer fits.
    EXPECT_EQ(CheckRectangleInArea(editor.layout, editor.view.zoom, l.AreaLeft, l.CenterY - 5, l.AreaRight,
                                   l.AreaBottom),
              AreaOutside)
        << "its top corners stand outside the half circle";

    // Another frame type is tested as a rectangle.
    View(3000, 2500, 5, 0.05);
    // Uses the area's own edges, so an edge exactly on the limit still counts as inside.
    EXPECT_EQ(CheckRectangleInArea(editor.layout, editor.view.zoom, l.AreaLeft, l.AreaTop, l.AreaRight,
                                   l.AreaBottom),
              AreaFits);
}

TEST_F(TagLayoutTest, SeparatorsMustBeOneMillimetreLongInOneDirection) {
    View(6000, 2000, 0, 0.05);
    const LabelLayout& l = editor.layout;
    const float x = l.AreaLeft + 10, y = l.AreaTop + 10;
    EXPECT_EQ(CheckSeparatorInArea(editor.layout, editor.view.zoom, x, y, x + 5, y), AreaFits);
    // The line itself is about 6.4 pixels long, more than 1 mm, but neither its width nor its
    // height reaches 5 pixels, and those are what is tested.
    EXPECT_EQ(CheckSeparatorInArea(editor.layout, editor.view.zoom, x, y, x + 4.5F, y + 4.5F), AreaTooSmall)
        << "0.9 mm diagonally";
    EXPECT_EQ(CheckSeparatorInArea(editor.layout, editor.view.zoom, x, y, l.AreaRight + 1, y), AreaOutside);
}

TEST_F(TagLayoutTest, RadialMarkingsNeedTenDegreesAndOneMillimetreOfRingAndInnerRadius) {
    View(3000, 3000, -1, 0.05);
    struct Case {
        int32_t begin, end;
        float inner, outer;
        int32_t code;
    };
    // 350 to 5 passes 0 and spans 15 degrees, while 10 to 15 spans 5. The ring from 20 to 24 is
    // 0.8 mm wide, the inner radius 2.5 is 0.5 mm, and 80 pixels are 16 mm, beyond the label's
    // radius of 15 mm.
    const Case cases[] = {
        {350, 5, 20, 40, AreaFits},      {10, 15, 20, 40, AreaTooSmall},
        {10, 100, 20, 24, AreaTooSmall}, {10, 100, 2.5F, 40, AreaInnerTooSmall},
        {10, 100, 20, 80, AreaOutside},  {-1, 100, 20, 40, AreaBadAngle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckRadialMarking(editor.layout, editor.view.zoom, c.begin, c.end, c.inner, c.outer),
                  c.code)
            << c.begin << " " << c.end;
}

TEST_F(TagLayoutTest, AnglesCountCounterClockwiseFromThreeOClock) {
    View(3000, 3000, -1, 0.05);
    const float cx = editor.layout.CenterX, cy = editor.layout.CenterY;
    // The rightward direction is 0 here, whereas the angles made by copying or from a bearing use
    // 360 for it.
    EXPECT_EQ(editor.AngleOf(cx + 10, cy), 0);
    EXPECT_EQ(editor.AngleOf(cx - 10, cy), 180);
    // A smaller y is higher on the canvas, hence 90 and not 270.
    EXPECT_EQ(editor.AngleOf(cx, cy - 10), 90);
    EXPECT_EQ(editor.AngleOf(cx, cy + 10), 270);
    EXPECT_EQ(editor.AngleOf(cx + 10, cy - 10), 45);
}

TEST_F(TagLayoutTest, TheHitTestPrefersSeparatorsAndMarkingsAndAddsToASelection) {
    // Set before the first pick, because the device type decides whether the measure items appear.
    DeviceState.CurrentDeviceType = "Plotter A3";
    View(6000, 2000, 0, 0.05);
    LabelLayout& l = editor.layout;
    l.HasMarkings = l.HasShapes = l.HasSeparators = FlagTrue;
    // The marking and its frame cover the same area, so a point in the middle hits both and the
    // order of preference decides.
    l.Markings = {{FlagFalse, 0, 0, 1000, 500, 2000, 1500}};
    l.Shapes = {{FlagFalse, 0, -1, 1000, 500, 2000, 1500}};
    l.Separators = {{FlagFalse, 0, -1, 4000, 200, 4000, 1800}};
    // Turns layout hundredths into the canvas pixels that a click would deliver.
    const auto canvasX = [&](int32_t v) { return static_cast<float>(l.FrameLeft + v * editor.view.zoom); };
    const auto canvasY = [&](int32_t v) { return static_cast<float>(l.FrameTop + v * editor.view.zoom); };

    editor.SelectComponentAt(canvasX(1500), canvasY(1000));
    EXPECT_EQ(editor.selection.type, "Marking") << "the marking before its frame";
    EXPECT_EQ(editor.selection.index, 0);
    EXPECT_TRUE(host.measureItems) << "a plotter measures a marking";

    // The marking stays selected, and with two components the editor can no longer name a single
    // one, so the type becomes "*" and the index -1.
    editor.SelectComponentAt(canvasX(4000) + 4, canvasY(1000));
    EXPECT_EQ(editor.selection.type, "*");
    EXPECT_EQ(editor.selection.index, -1);
    EXPECT_EQ(l.Separators[0].Selected, FlagTrue) << "4 pixels beside the separator";
    EXPECT_EQ(l.Markings[0].Selected, FlagTrue);
    EXPECT_FALSE(host.measureItems) << "hidden by the hit test, not shown for a second pick";

    // Cleared first, so that the empty type below shows a miss. The reach of a separator thus ends
    // somewhere between 4 and 6 pixels.
    editor.ClearSelection();
    editor.SelectComponentAt(canvasX(4000) + 6, canvasY(1000));
    EXPECT_EQ(editor.selection.type, "") << "6 pixels beside it";
}

TEST_F(TagLayoutTest, MeasureItemsShowForPlottersAndEngraversAndTheMeasuringDesigners) {
    struct Case {
        std::string deviceType;
        bool designer;
        int32_t kind;
        bool shown;
    };
    // Without an open designer the device type decides. With one open its kind decides instead:
    // kind 2 shows the items even for a printer, kind 8 hides them even for a plotter.
    const Case cases[] = {{"Plotter A3", false, 0, true},  {"Engraver E2", false, 0, true},
                          {"Rizavura D3", false, 0, true}, {"Printer A4", false, 0, false},
                          {"Printer A4", true, 2, true},   {"Plotter A3", true, 8, false}};
    for (const Case& c : cases) {
        DeviceState.CurrentDeviceType = c.deviceType;
        DesignerOpen = c.designer;
        DesignerKind = c.kind;
        // Reset for each row, so a true value from the row before cannot satisfy the check.
        host.measureItems = false;
        editor.ShowMeasureItems();
        EXPECT_EQ(host.measureItems, c.shown) << c.deviceType << " " << c.kind;
    }
    // These are globals that outlive the test, so they are put back for the tests that run
    // afterwards.
    DesignerOpen = false;
    DesignerKind = DesignerNone;
}

} // namespace
