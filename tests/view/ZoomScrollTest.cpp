/*
 * Checks how zooming, scroll bars, wheel and moving to an item change the plate's offsets and what
 * the fake host is told. Offsets are in model units and are zero or negative once scrolled; a
 * pixel is (model + offset) * Zoom, and one bar step is 2500 units. Tests that set Zoom directly
 * call SetVisibleArea and then RefreshScrollBars where they depend on the bars, since the visible
 * size follows from the zoom and the bar range from that size.
 */
#include "tests/view/ViewTestSupport.h"

#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/VisuZoom.h"

namespace {

using Bar = Visu::ViewHost::Bar;

// A 600 x 300 mm work area shown in a drawing area of 1400 x 600 pixels at DefaultZoom 0.002.
class ZoomScrollTest : public ViewTest {
protected:
    // At zoom 0.002 the drawing area covers 1400 / 0.002 = 700000 by 300000 units, so the whole
    // work area fits and the offsets start without any need to scroll. The visible area is worked
    // out before the bars that are ranged by it.
    void SetUp() override {
        ViewTest::SetUp();
        UseProject("Plotter TX 300");
        AddSegment("E", 0, 0, 600000, 300000)
            .Labels.push_back(MakeLabel("E\\1", 4, 10000, 10000, 10000, 10000));
        DeviceState.WorkAreaWidth = 600000;
        DeviceState.WorkAreaHeight = 300000;
        host.rightBottomLeft = 1400;
        host.rightBottomTop = 600;
        ZoomMode = false;
        DesignerOpen = false;
        Orientation = "V";
        Visu::SetVisibleArea();
        Visu::RefreshScrollBars();
    }
    // The zoom as a multiple of DefaultZoom, the unit in which the tests state their levels.
    float Factor() const { return CurrentBasePlateRecord().Zoom / DefaultZoom; }
};

TEST_F(ZoomScrollTest, ZoomStepsThroughTheLevels) {
    // A coarse step goes to the neighbouring level among 1, 2, 4, 7 and 11, also from between two
    // levels: 3 goes up to 4 and 4.5 down to 4. A fine step moves less, 2 to 2.2, and stops at the
    // ends, so 10.9 becomes 11.
    const struct {
        float from;
        bool zoomIn, fine;
        float to;
    } cases[] = {{3, true, false, 4},     {4, true, false, 7},    {11, true, false, 11},
                 {4.5F, false, false, 4}, {4, false, false, 2},   {1, false, false, 1},
                 {10.9F, true, true, 11}, {1.1F, false, true, 1}, {2, true, true, 2.2F}};
    for (const auto& c : cases) {
        // Only the zoom is set afresh for each case; the offsets carry over from the step before.
        CurrentBasePlateRecord().Zoom = c.from * DefaultZoom;
        Visu::ZoomStep(c.zoomIn, c.fine, 10, 10);
        EXPECT_NEAR(Factor(), c.to, 1e-4) << c.from << (c.zoomIn ? " in" : " out") << (c.fine ? " fine" : "");
    }
}

TEST_F(ZoomScrollTest, ZoomingKeepsThePointUnderTheCursorAndTheOffsetsInTheWorkArea) {
    Visu::ZoomStep(true, false, 400, 300);
    EXPECT_FLOAT_EQ(Factor(), 2);
    // The model point 200000 x 150000 stays under pixel (400, 300): ViewX = 400 / 0.004 - 200000.
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, -100000);
    // Likewise 300 / 0.004 - 150000. The view now spans 350000 of the 600000 units across, which
    // is why the horizontal bar is enabled.
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, -75000);
    EXPECT_TRUE(host.bars[Bar::Horizontal].enabled);
    EXPECT_EQ(host.surfaceChanges, 1);
    EXPECT_FALSE(Visu::SuppressScrollEvents);

    Visu::ZoomStep(false, false, 400, 300);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, 0) << "the work area is narrower than the view again";
    EXPECT_FALSE(host.bars[Bar::Horizontal].enabled);
}

TEST_F(ZoomScrollTest, AClickOffEverySegmentChangesNothingAndAnEndlessPlateResetsItsOffsets) {
    // Pixel 1400 is model x 700000, beyond the segment's right edge at 600000.
    Visu::ZoomStep(true, false, 1400, 10);
    EXPECT_FLOAT_EQ(Factor(), 1);
    EXPECT_EQ(host.surfaceChanges, 0);

    CurrentProjectRecord().DeviceType = "Printer Endless";
    CurrentBasePlateRecord().ViewX = -5000;
    // The same click moved the offsets to -100000 and -75000 on the plotter; on the endless device
    // it sets both to 0.
    Visu::ZoomStep(true, false, 400, 300);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, 0);
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, 0);
}

TEST_F(ZoomScrollTest, AtTheFarRightTheBarsValueIsItsMax) {
    CurrentBasePlateRecord().Zoom = 4 * DefaultZoom;
    Visu::SetVisibleArea();
    // The visible width is 1400 / 0.008 = 175000, so the furthest offset is -425000 and the bar's
    // max 170.
    CurrentBasePlateRecord().ViewX = -(600000 - Visu::VisibleWidth);
    Visu::RefreshScrollBars();
    EXPECT_EQ(host.bars[Bar::Horizontal].max, (600000 - Visu::VisibleWidth) / 2500);
    EXPECT_EQ(host.bars[Bar::Horizontal].value, host.bars[Bar::Horizontal].max);
    EXPECT_EQ(Visu::LastScrollH, host.bars[Bar::Horizontal].max);
}

TEST_F(ZoomScrollTest, BarsAreDisabledWithoutAProjectAndWhileADesignerIsOpen) {
    // Zoomed in so that the bars have something to scroll; at DefaultZoom the horizontal one would
    // be disabled anyway and the checks below would prove nothing.
    CurrentBasePlateRecord().Zoom = 4 * DefaultZoom;
    Visu::SetVisibleArea();
    Visu::RefreshScrollBars();
    EXPECT_TRUE(host.bars[Bar::Vertical].enabled);
    DesignerOpen = true;
    Visu::RefreshScrollBars();
    EXPECT_FALSE(host.bars[Bar::Vertical].enabled);
    // Closed again so that the missing project is the only reason left for a disabled bar.
    DesignerOpen = false;
    CurrentProject = -1;
    Visu::RefreshScrollBars();
    EXPECT_FALSE(host.bars[Bar::Horizontal].enabled);
}

TEST_F(ZoomScrollTest, TheWheelScrollsOneStepWhateverItsDeltaAndOnlyInsideTheWindow) {
    CurrentBasePlateRecord().Zoom = 4 * DefaultZoom;
    Visu::SetVisibleArea();
    Visu::RefreshScrollBars();
    // Ten notches at once still move a single step of 2500.
    Visu::MouseWheel(0, -1200, 500, 500);
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, -2500);
    EXPECT_EQ(host.bars[Bar::Vertical].value, 1);
    EXPECT_EQ(host.surfaceChanges, 1);
    Visu::MouseWheel(0, -120, 1700, 500);
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, -2500) << "outside the main window";
    Visu::ToggleWheelDirection();
    Visu::MouseWheel(0, -120, 500, 500);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, -2500);
    Visu::MouseWheel(0, 120, 500, 500);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, 0);
}

// At the far end a turn moves the offset by less than a bar step: the drawing follows all the same.
TEST_F(ZoomScrollTest, TheWheelRedrawsWheneverAnOffsetMoved) {
    CurrentBasePlateRecord().Zoom = 4 * DefaultZoom;
    Visu::SetVisibleArea();
    Visu::RefreshScrollBars();
    // The limit is -(300000 - 75000) = -225000, so the first turn is cut to 1000 units and the
    // second to none.
    CurrentBasePlateRecord().ViewY = -224000;
    Visu::ScrollByWheel(-120);
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, -225000);
    EXPECT_EQ(host.surfaceChanges, 1);
    Visu::ScrollByWheel(-120);
    EXPECT_EQ(host.surfaceChanges, 1) << "nothing moved";
}

// The window moved after its last resize: the wheel zooms about the point under the pointer.
TEST_F(ZoomScrollTest, WheelZoomAfterTheWindowMovedKeepsThePointUnderThePointer) {
    Visu::GetWindowOrigin();
    ZoomMode = true;
    // This direct step at client point (400, 300) supplies the expected offsets. The wheel gets
    // (550, 370) in screen coordinates, which is the same client point once the new origin (150,
    // 70) is taken off; the origin fetched above would give another point.
    Visu::ZoomStep(true, true, 400, 300);
    const int32_t viewX = CurrentBasePlateRecord().ViewX;
    const int32_t viewY = CurrentBasePlateRecord().ViewY;
    CurrentBasePlateRecord().Zoom = DefaultZoom;
    CurrentBasePlateRecord().ViewX = CurrentBasePlateRecord().ViewY = 0;
    host.clientOrigin = {150, 70};
    Visu::MouseWheel(0, 120, 550, 370);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, viewX);
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, viewY);
    ZoomMode = false;
}

// A step that fails half-way leaves the bars listening to the user.
TEST_F(ZoomScrollTest, AFailingStepStillHearsTheBarsAgain) {
    CurrentSegment = 0;
    CurrentLabel = 0;
    // The label has only four tags, so looking up number 99 throws in the middle of each step.
    CurrentTag = 99;
    CurrentMarking = 99;
    // The unary plus turns each lambda into a plain function pointer; without it the three have
    // different types and the list could not be deduced.
    for (const auto& step : {+[] { Visu::ShowCurrentItem(false); }, +[] { Visu::ShowCurrentItemX(); },
                             +[] { Visu::ShowCurrentItemY(); }}) {
        EXPECT_ANY_THROW(step());
        EXPECT_FALSE(Visu::SuppressScrollEvents);
    }
}

TEST_F(ZoomScrollTest, TheWheelMovesAnEndlessWebByOneColumn) {
    CurrentProjectRecord().DeviceType = "Printer Endless";
    LabelRecord& label = CurrentBasePlateRecord().Segments[0].Labels[0];
    label.LabelType = "Endless";
    label.VCount = 2;
    Orientation = "H";
    EndlessScroll = 0;
    // The offset counts tags, and a column holds VCount = 2 of them, so one turn goes from 0 to 2
    // however large the delta. The four tags fill two columns, and the next turn would start at 4,
    // past the last.
    Visu::ScrollByWheel(-99999);
    EXPECT_EQ(EndlessScroll, 2);
    EXPECT_EQ(host.bars[Bar::Horizontal].value, 1);
    Visu::ScrollByWheel(-1);
    EXPECT_EQ(EndlessScroll, 2) << "no column after the last tag";
}

TEST_F(ZoomScrollTest, ARepeatedBarValueDoesNotRedraw) {
    // Bar value 3 stands for an offset of -3 * 2500. Sending it again leaves the count of surface
    // changes at 1.
    Visu::ScrollHorizontal(3);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, -7500);
    EXPECT_EQ(host.surfaceChanges, 1);
    Visu::ScrollHorizontal(3);
    EXPECT_EQ(host.surfaceChanges, 1);
    Visu::ScrollVertical(2);
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, -5000);
}

TEST_F(ZoomScrollTest, MovingOntoATagBeyondTheRightEdgeShowsAMargin) {
    CurrentBasePlateRecord().Zoom = 4 * DefaultZoom;
    Visu::SetVisibleArea();
    LabelRecord& label = CurrentBasePlateRecord().Segments[0].Labels[0];
    // The right edge lies one unit outside the view while the tag keeps its width of 10000.
    label.TagPositions[3].Right = Visu::VisibleWidth + 1;
    label.TagPositions[3].Left = Visu::VisibleWidth - 9999;
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentTag = 3;
    Visu::ShowCurrentItem(false);
    const int32_t viewX = CurrentBasePlateRecord().ViewX;
    EXPECT_EQ(viewX, -2500) << "nearest(-1 / 2500) steps and one step of margin";
    EXPECT_EQ(Visu::VisibleWidth - (viewX + label.TagPositions[3].Right), 2499);
    EXPECT_EQ(host.bars[Bar::Horizontal].value, 1);
    EXPECT_FALSE(Visu::SuppressScrollEvents);
}

TEST_F(ZoomScrollTest, ZoomModeSwitchesPointerCheckAndButton) {
    Visu::ToggleZoomMode();
    EXPECT_TRUE(ZoomMode);
    EXPECT_EQ(host.pointer, Visu::ViewHost::Pointer::Zoom);
    EXPECT_TRUE(host.zoomChecked);
    EXPECT_TRUE(host.zoomPressed);
    Visu::ToggleZoomMode();
    EXPECT_FALSE(ZoomMode);
    EXPECT_EQ(host.pointer, Visu::ViewHost::Pointer::Arrow);
    EXPECT_FALSE(host.zoomChecked);
}

TEST_F(ZoomScrollTest, ABarMaxBeyondSixteenBitsIsAnError) {
    // The range would be (2000000000 - 700000) / 2500 = 799720 steps, which has to raise an error
    // and not be cut to a smaller number.
    DeviceState.WorkAreaWidth = 2000000000;
    EXPECT_THROW(Visu::RefreshScrollBars(), AppError);
}

} // namespace
