// The designer canvas on the recording surface.

#include "tests/view/ViewTestSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewState.h"
#include "view/Win32ApiLayouts.h"

namespace {

using Call = Gdi::RecordingSurface::Call;

// Canvas zoom 0.01 pixel per micrometre: 1 mm is 10 pixels; the 100 mm plate fits the drawing area.
class DesignCanvasTest : public ViewTest {
protected:
    SegmentRecord& UseDesign(const std::string& deviceType) {
        BasePlateRecord& basePlate = UseProject(deviceType);
        basePlate.Zoom = 0.01F;
        host.rightBottomTop = 1200;
        CurrentDesignRect = {};
        SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 100000);
        segment.VisibleLeft = 0;
        segment.VisibleTop = 0;
        return segment;
    }
    void TearDown() override {
        CurrentDesignRect = {};
        ViewTest::TearDown();
    }
    std::vector<Call> Named(const char* name) const { return surface.CallsNamed(name); }
    void Draw() {
        surface.ClearLog();
        Win32Api::ShowDesignBasePlate();
        EXPECT_EQ(surface.LeftOver(), "");
    }
};

TEST_F(DesignCanvasTest, OriginByDeviceTypeAndTheViewZoomKept) {
    UseDesign("Printer Endless");
    host.viewTop = 55;
    ViewZoom = 0.5F;
    Draw();
    EXPECT_EQ(Named("Rectangle").at(0).args.at(0), 50);
    EXPECT_EQ(Named("Rectangle").at(0).args.at(1), 50);
    EXPECT_EQ(ViewZoom, 0.5F);

    ResetProjectState();
    UseDesign("Engraver A4");
    Draw();
    // round(55 / 0.01) = 5500 micrometres, 55 pixels.
    EXPECT_EQ(Named("Rectangle").at(0).args.at(0), 0);
    EXPECT_EQ(Named("Rectangle").at(0).args.at(1), 55);
}

TEST_F(DesignCanvasTest, APlateLargerThanTheDrawingAreaIsShownWholeAtASmallerZoom) {
    // The drawing area of a 1600 x 900 window: 845 pixels below the toolbars.
    host.viewTop = 55;
    host.rightBottomLeft = 1600;
    host.rightBottomTop = 900;
    // The metre-wide endless web with its margins (1020 mm) fills the width, an A3 sheet the height
    // below the toolbars; a plate that fits keeps the plate's zoom (0.0028 fits 296 mm in 845 pixels).
    // The expected corner is the lower right corner of the visible area in pixels.
    const struct {
        const char* deviceType;
        int32_t width, height, right, bottom;
    } cases[] = {{"Printer Endless", 1010000, 297000, 1591, 472},
                 {"Printer A3", 297000, 420000, 596, 898},
                 {"Plotter A4", 222000, 296000, 619, 881}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceType);
        ResetProjectState();
        BasePlateRecord& basePlate = UseProject(c.deviceType);
        basePlate.Zoom = 0.0028F;
        SegmentRecord& segment = AddSegment("", 0, 0, c.width, c.height);
        segment.VisibleLeft = 0;
        segment.VisibleTop = 0;
        const float zoom = basePlate.Zoom;
        Draw();
        EXPECT_EQ(Named("Rectangle").at(0).args.at(2), c.right);
        EXPECT_EQ(Named("Rectangle").at(0).args.at(3), c.bottom);
        EXPECT_EQ(basePlate.Zoom, zoom) << "the plate's own zoom stays";
    }
}

TEST_F(DesignCanvasTest, DesignAreasRepeatDownwardsOnSelectedSegments) {
    SegmentRecord& segment = UseDesign("Engraver A4");
    CurrentDesignRect = {1000, 2000, 30000, 10000, 15000, 3};
    Draw();
    EXPECT_TRUE(Named("Polyline").empty());
    segment.Selected = FlagTrue;
    Draw();
    const auto frames = Named("Polyline");
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames[0].args, (std::vector<int32_t>{10, 20, 310, 20, 310, 120, 10, 120, 10, 20}));
    EXPECT_EQ(frames[2].args.at(1), 320);
    EXPECT_EQ(frames[2].pen.color, ColorSettings.Borders);
    EXPECT_EQ(frames[2].pen.width, 3);
    for (int32_t count : {0, 1}) {
        CurrentDesignRect.VCount = count;
        Draw();
        EXPECT_EQ(Named("Polyline").size(), 1U) << count;
    }
}

TEST_F(DesignCanvasTest, ArchedTagsAndSlots) {
    SegmentRecord& segment = UseDesign("Engraver A4");
    LabelRecord disc = MakeLabel("D", 1, 10000, 10000, 6000, 10000);
    disc.FrameType = 1;
    disc.HasMarkings = FlagFalse;
    disc.HasDrillings = FlagTrue;
    disc.Drillings = {{11000, 12000, 17000, 14000, -4}};
    segment.Labels.push_back(disc);
    Draw();
    EXPECT_EQ(Named("Pie").at(0).args, (std::vector<int32_t>{100, 100, 160, 160, 160, 130, 100, 130}));
    EXPECT_EQ(Named("Pie").at(0).pen.color, FixedColors.LightGrey);
    const auto rectangles = Named("Rectangle"); // area, the disc's rectangle, the slot's middle
    ASSERT_EQ(rectangles.size(), 3U);
    EXPECT_EQ(rectangles[1].args, (std::vector<int32_t>{100, 130, 160, 200}));
    // The 6 x 2 mm slot: circles of 2 mm at its ends, the rectangle from 1 mm to 5 mm.
    const auto ellipses = Named("Ellipse");
    ASSERT_EQ(ellipses.size(), 2U);
    EXPECT_EQ(ellipses[0].args, (std::vector<int32_t>{110, 120, 130, 140}));
    EXPECT_EQ(ellipses[1].args, (std::vector<int32_t>{150, 120, 170, 140}));
    EXPECT_EQ(rectangles[2].args, (std::vector<int32_t>{120, 120, 160, 140}));

    // 20 x 5 mm: the half ellipse alone.
    segment.Labels.clear();
    LabelRecord wide = MakeLabel("W", 1, 10000, 10000, 20000, 5000);
    wide.FrameType = 1;
    segment.Labels.push_back(wide);
    Draw();
    EXPECT_EQ(Named("Pie").at(0).args, (std::vector<int32_t>{100, 100, 300, 200, 300, 150, 100, 150}));
    EXPECT_EQ(Named("Rectangle").size(), 1U);
    EXPECT_EQ(Named("FillRect").at(0).brush.color, FixedColors.White);
}

TEST_F(DesignCanvasTest, NotchesTakeTheColourUnderTagZeroForEveryTag) {
    SegmentRecord& segment = UseDesign("Engraver A4");
    LabelRecord label = MakeLabel("N", 2, 10000, 10000, 20000, 20000);
    label.HasMarkings = FlagFalse;
    label.HasDrillings = FlagTrue;
    label.DesignerHighlight = FlagTrue;
    label.Drillings = {{15000, 15000, 25000, 25000, -2},
                       {35000, 15000, 45000, 25000, -2},
                       {19000, 15000, 21000, 17000, 2},
                       {39000, 15000, 41000, 17000, 2}};
    segment.Labels.push_back(label);
    // Tag 0's notch lies on the dark grey area, tag 1's on a white field.
    surface.pixelScript = [](int32_t x, int32_t) {
        return x < 300 ? FixedColors.DarkGrey : FixedColors.White;
    };
    Draw();
    const auto rectangles = Named("Rectangle");
    ASSERT_EQ(rectangles.size(), 3U + 2U); // area, two tags, two notches
    EXPECT_EQ(rectangles[3].brush.color, FixedColors.DarkGrey);
    EXPECT_EQ(rectangles[4].brush.color, FixedColors.DarkGrey);

    // Black is a colour like any other here.
    surface.pixelScript = [](int32_t, int32_t) { return FixedColors.Black; };
    Draw();
    EXPECT_EQ(Named("Rectangle").at(4).brush.color, FixedColors.Black);
}

} // namespace
