/*
 * Checks what the layout of a base plate draws by comparing the calls logged on a recording
 * surface with expected names, coordinates, pens and brushes. Each test builds a segment with
 * labels in the project, calls Draw, and then reads the log. The model is in micrometres, and Px
 * turns it into pixels at the fixture's normal zoom. Many checks depend on the order of the calls,
 * since they pick a call by its index or take the last one of its kind. Errors are collected apart
 * from the log, so clearing the log does not remove them.
 */
#include "tests/view/ViewTestSupport.h"

#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewState.h"
#include "view/Win32ApiLayouts.h"
#include "view/Win32ApiView.h"

namespace {

using RecordedCall = Gdi::RecordingSurface::Call;

class BasePlateLayoutTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        UseProject("Plotter TX 300");
    }
    // Draws the layout alone and checks that it released everything it made.
    void Draw() {
        // The full redraw comes first and its calls are then cleared, so the log holds only those
        // of ShowBasePlate. Error titles survive the clearing, so an error that occurs in both
        // passes is counted twice.
        Win32Api::RefreshView();
        surface.ClearLog();
        Win32Api::ShowBasePlate();
        EXPECT_EQ(surface.LeftOver(), "");
    }
    // Uses the fixed scale of 0.002 pixels per micrometre without an offset: 11000 becomes 22. It
    // therefore fits only tests that leave zoom and offset alone; at another zoom, use PixelX and
    // PixelY. nearbyint rounds to the nearest whole pixel, and halves to the even one by default.
    static std::vector<int32_t> Px(std::initializer_list<int32_t> model) {
        std::vector<int32_t> pixels;
        for (int32_t v : model) {
            pixels.push_back(static_cast<int32_t>(std::nearbyint(v * 0.002)));
        }
        return pixels;
    }
};

// The segment is given by left, top, width and height, so it reaches from 10000 to 60000 across
// and from 20000 to 60000 down. The visible area lies 1000 inside on each side, which gives 11000,
// 21000, 59000, 59000. The border follows the full size, and its fifth point repeats the first to
// close the line.
TEST_F(BasePlateLayoutTest, AFreeSegmentShowsItsVisibleAreaAndItsBorderWhenSelected) {
    SegmentRecord& segment = AddSegment("", 10000, 20000, 50000, 40000);
    segment.Selected = FlagTrue;
    Draw();
    ASSERT_EQ(surface.Calls().size(), 3U);
    EXPECT_EQ(surface.Calls()[0].name, "Clear");
    const RecordedCall& area = surface.Calls()[1];
    EXPECT_EQ(area.name, "Rectangle");
    EXPECT_EQ(area.args, Px({11000, 21000, 59000, 59000}));
    EXPECT_EQ(area.brush.color, FixedColors.DarkGrey);
    EXPECT_TRUE(area.pen.own) << "the window's own pen";
    const RecordedCall& border = surface.Calls()[2];
    EXPECT_EQ(border.name, "Polyline");
    EXPECT_EQ(border.pen.width, 3);
    EXPECT_EQ(border.pen.color, ColorSettings.Borders);
    EXPECT_EQ(border.args, Px({10000, 20000, 60000, 20000, 60000, 60000, 10000, 60000, 10000, 20000}));
}

// A segment whose element holds no label (a project file may bring one) shows its visible area and
// nothing of labels, and no error.
TEST_F(BasePlateLayoutTest, AnElementWithoutLabelsShowsItsVisibleAreaAlone) {
    AddSegment("E", 10000, 20000, 50000, 40000);
    Draw();
    EXPECT_TRUE(ErrorTitles().empty()) << testing::PrintToString(ErrorTitles());
    // Clear and the visible area are all there is: the segment is not selected, so it has no
    // border.
    ASSERT_EQ(surface.Calls().size(), 2U);
    EXPECT_EQ(surface.Calls()[1].name, "Rectangle");
    EXPECT_EQ(surface.Calls()[1].args, Px({11000, 21000, 59000, 59000}));
}

// The shape depends on half the width against the height. The first tag is 10000 wide and 6000
// high: a radius of 5000 fits and leaves a rectangle 1000 high, from 15000 to 16000. The second is
// 20000 wide, and a radius of 10000 does not fit into 6000, so the arch is flattened to an
// ellipse. The last four numbers of a Pie or Arc are its start and end points, here the right and
// left ends of the centre line.
TEST_F(BasePlateLayoutTest, ArchedTagsTakeAHalfDiscOrAHalfEllipse) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 200000, 100000);
    LabelRecord disc = MakeLabel("E\\1", 1, 10000, 10000, 10000, 6000);
    disc.FrameType = 1;
    disc.HasMarkings = FlagFalse;
    LabelRecord ellipse = MakeLabel("E\\2", 1, 50000, 10000, 20000, 6000);
    ellipse.FrameType = 1;
    ellipse.HasMarkings = FlagFalse;
    segment.Labels = {disc, ellipse};
    Draw();
    const auto pies = surface.CallsNamed("Pie");
    const auto arcs = surface.CallsNamed("Arc");
    ASSERT_EQ(pies.size(), 2U);
    ASSERT_EQ(arcs.size(), 2U);
    // Half disc of radius 5 mm from the tag's top, on a rectangle below its centre line.
    EXPECT_EQ(pies[0].args, Px({10000, 10000, 20000, 20000, 20000, 15000, 10000, 15000}));
    EXPECT_EQ(pies[0].pen.color, FixedColors.LightGrey);
    EXPECT_EQ(arcs[0].args, pies[0].args);
    EXPECT_EQ(arcs[0].pen.color, FixedColors.Black);
    const auto rectangles = surface.CallsNamed("Rectangle");
    EXPECT_EQ(rectangles.back().args, Px({10000, 15000, 20000, 16000}));
    // Half an ellipse 20 mm wide and 12 mm high, centred on the tag's bottom edge.
    EXPECT_EQ(pies[1].args, Px({50000, 10000, 70000, 22000, 70000, 16000, 50000, 16000}));
    const auto lines = surface.CallsNamed("Polyline");
    EXPECT_EQ(lines.back().args, Px({50000, 16000, 70000, 16000}));
}

// At three times DefaultZoom, the zoom level and with it the width of the scaled pens is 3. The
// label has a shape, a separator, drillings and a radial marking, so that both the scaled and the
// fixed widths occur in one drawing.
TEST_F(BasePlateLayoutTest, WidthsFollowTheZoomLevelExceptBordersDrillingsAndSectors) {
    CurrentBasePlateRecord().Zoom = 3 * DefaultZoom;
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
    segment.Selected = FlagTrue;
    LabelRecord label = MakeLabel("E\\1", 2, 1000, 1000, 10000, 10000);
    label.LabelType = "Strip";
    label.Orientation = 2;
    label.HasShapes = FlagTrue;
    label.Shapes.push_back({2000, 2000, 4000, 4000, -1});
    label.HasSeparators = FlagTrue;
    label.Separators.push_back({1000, 1000, 5000, 5000});
    label.HasDrillings = FlagTrue;
    label.Drillings = {{2000, 2000, 3000, 3000, -1}, {12000, 2000, 13000, 3000, -1}};
    label.HasRadialMarkings = FlagTrue;
    label.RadialMarkings.resize(1);
    // The second label begins at 11000, exactly where the first tag of the first label ends (1000
    // + 10000), so the two strips touch and share a boundary.
    LabelRecord next = MakeLabel("E\\2", 2, 11000, 1000, 10000, 10000);
    segment.Labels = {label, next};
    Draw();
    EXPECT_EQ(ZoomLevel, 3);
    for (const RecordedCall& call : surface.Calls()) {
        if (call.name == "Rectangle" && call.brush.color == FixedColors.LightGrey) {
            EXPECT_EQ(call.pen.width, 3) << "tag outline";
        }
        if (call.name == "Ellipse" || call.name == "Pie") {
            EXPECT_EQ(call.pen.width, 1) << call.name;
        }
        if (call.name == "Polyline" && call.pen.color == ColorSettings.Borders) {
            // This 3 is the border's fixed width, the same as at normal zoom in the first test,
            // and only happens to equal the zoom level here.
            EXPECT_EQ(call.pen.width, 3) << "segment border";
        } else if (call.name == "Polyline" || call.name == "Arc") {
            EXPECT_EQ(call.pen.width, 3) << call.name;
        }
    }
    // The strip boundary between the labels: tag 0 of label 0 ends where label 1's begins.
    const auto lines = surface.CallsNamed("Polyline");
    // Px would be wrong at this zoom, so the expected points go through the view's own conversion.
    EXPECT_EQ(lines.back().args, (std::vector<int32_t>{Win32Api::PixelX(11000), Win32Api::PixelY(1000),
                                                       Win32Api::PixelX(11000), Win32Api::PixelY(11000)}));
}

// Each of the five markings has another mix of flags, and fills follow in the order of the
// markings. Inverse alone gives light cyan, selected gives the label background, and not matching
// gives red. The fourth has all three flags and turns brownish red, so selected together with not
// matching outranks inverse. The fifth has none and stays white.
TEST_F(BasePlateLayoutTest, MarkingFieldsTakeTheirFillsAndRadialOnesNeverLightCyan) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
    LabelRecord label = MakeLabel("E\\1", 5, 1000, 1000, 10000, 10000);
    label.Markings[0].Format.Inverse = -1;
    label.Markings[1].Selected = FlagTrue;
    label.Markings[2].Matching = FlagFalse;
    label.Markings[3].Selected = FlagTrue;
    label.Markings[3].Matching = FlagFalse;
    label.Markings[3].Format.Inverse = -1;
    label.HasRadialMarkings = FlagTrue;
    label.RadialMarkings.resize(2);
    label.RadialMarkings[1].Selected = FlagTrue;
    label.RadialMarkings[1].Matching = FlagFalse;
    segment.Labels = {label};
    Draw();
    const auto fills = surface.CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 5U);
    EXPECT_EQ(fills[0].brush.color, FixedColors.LightCyan);
    EXPECT_EQ(fills[1].brush.color, ColorSettings.LabelBackground);
    EXPECT_EQ(fills[2].brush.color, FixedColors.Red);
    EXPECT_EQ(fills[3].brush.color, FixedColors.BrownishRed);
    EXPECT_EQ(fills[4].brush.color, FixedColors.White);
    const auto pies = surface.CallsNamed("Pie");
    // Two pies belong to each radial marking: 0 and 1 to the plain one, 2 and 3 to the one that is
    // selected and does not match.
    ASSERT_EQ(pies.size(), 4U);
    EXPECT_EQ(pies[0].brush.color, FixedColors.White);
    EXPECT_EQ(pies[1].brush.color, FixedColors.LightGrey);
    EXPECT_EQ(pies[2].brush.color, FixedColors.BrownishRed);
    EXPECT_EQ(pies[2].pen.color, FixedColors.BrownishRed);
}

// The entries are grouped by kind and, within a group, ordered by tag: with two tags, 0-1 are the
// holes, 2-3 the top indents, and so on. Each indent is extended by the radius of 2000 to the
// centre of its hole, so the top one ends at 10000 instead of 8000. Without that, a gap would
// remain beside the curve: at x = 9000 the circle begins only at about 8268.
TEST_F(BasePlateLayoutTest, FourIndentsPerHoleAreLengthenedTowardsTheirHole) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
    LabelRecord label = MakeLabel("E\\1", 2, 0, 0, 50000, 50000);
    label.HasMarkings = FlagFalse;
    label.HasDrillings = FlagTrue;
    // Holes of 4 mm (r = 2 mm), then top, bottom, left and right indents of each tag.
    label.Drillings = {{8000, 8000, 12000, 12000, -3}, {58000, 8000, 62000, 12000, -3},
                       {9000, 5000, 11000, 8000, 3},   {59000, 5000, 61000, 8000, 3},
                       {9000, 12000, 11000, 15000, 5}, {59000, 12000, 61000, 15000, 5},
                       {5000, 9000, 8000, 11000, 7},   {55000, 9000, 58000, 11000, 7},
                       {12000, 9000, 15000, 11000, 9}, {62000, 9000, 65000, 11000, 9}};
    segment.Labels = {label};
    Draw();
    // Dark grey in both brush and pen picks out the drillings, leaving out the tags and the
    // visible area. The indents come first and the holes last, which is why entries 0 and 1 of the
    // label appear as calls 8 and 9.
    std::vector<RecordedCall> drawn;
    for (const RecordedCall& call : surface.Calls()) {
        if (call.brush.color == FixedColors.DarkGrey && call.pen.color == FixedColors.DarkGrey) {
            drawn.push_back(call);
        }
    }
    ASSERT_EQ(drawn.size(), 10U);
    EXPECT_EQ(drawn[0].args, Px({9000, 5000, 11000, 10000})) << "2-3 downwards";
    EXPECT_EQ(drawn[2].args, Px({9000, 10000, 11000, 15000})) << "4-5 upwards";
    EXPECT_EQ(drawn[4].args, Px({5000, 9000, 10000, 11000})) << "6-7 to the right";
    EXPECT_EQ(drawn[6].args, Px({10000, 9000, 15000, 11000})) << "8-9 to the left";
    EXPECT_EQ(drawn[8].name, "Ellipse");
    EXPECT_EQ(drawn[9].args, Px({58000, 8000, 62000, 12000}));
}

// Two entries for two tags leave no indents at all. That must count as a valid arrangement and not
// raise an error.
TEST_F(BasePlateLayoutTest, IndentedWithOnlyTheHolesDrawsTheHolesAlone) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
    LabelRecord label = MakeLabel("E\\1", 2, 0, 0, 50000, 50000);
    label.HasDrillings = FlagTrue;
    label.Drillings = {{8000, 8000, 12000, 12000, -3}, {58000, 8000, 62000, 12000, -3}};
    segment.Labels = {label};
    Draw();
    EXPECT_EQ(surface.CallsNamed("Ellipse").size(), 2U);
    EXPECT_TRUE(ErrorTitles().empty());
}

TEST_F(BasePlateLayoutTest, NotchesTakeTheColourBeneathThemAndKeepThePreviousOneOnBlack) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
    LabelRecord label = MakeLabel("E\\1", 3, 0, 0, 50000, 50000);
    label.HasDrillings = FlagTrue;
    label.Drillings = {{8000, 8000, 12000, 12000, -2},    {58000, 8000, 62000, 12000, -2},
                       {108000, 8000, 112000, 12000, -2}, {9000, 8000, 11000, 9000, 2},
                       {59000, 8000, 61000, 9000, 2},     {3000000, 8000, 3001000, 9000, 2}};
    segment.Labels = {label};
    // The first notch lies on black, the second on white; the third is off the surface.
    surface.pixelScript = [&](int32_t x, int32_t) { return x == Win32Api::PixelX(10000) ? 0U : 0xFFFFFFU; };
    Draw();
    const auto notches = surface.CallsNamed("Rectangle");
    ASSERT_GE(notches.size(), 3U);
    // The notches are the last rectangles drawn, after the visible area and the tags, so they are
    // counted from the end.
    const auto n = notches.size();
    EXPECT_EQ(notches[n - 3].brush.color, FixedColors.DarkGrey)
        << "black keeps the dark grey of the drillings";
    EXPECT_EQ(notches[n - 2].brush.color, 0xFFFFFFU);
    EXPECT_EQ(notches[n - 1].brush.color, FixedColors.LightGrey)
        << "a centre off the surface takes light grey";
}

// One hole with two notches makes three entries for a single tag. The centre of the first notch is
// at 8500, where the script answers 0x00FF00; that of the second is at 11500, where it would
// answer white. Both must still be 0x00FF00.
TEST_F(BasePlateLayoutTest, NotchesOfAnUnusualCountTakeTheColourReadAtTheirTagsFirstNotch) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
    LabelRecord label = MakeLabel("E\\1", 1, 0, 0, 50000, 50000);
    label.HasDrillings = FlagTrue;
    label.Drillings = {
        {8000, 8000, 12000, 12000, -2}, {9000, 8000, 11000, 9000, 2}, {9000, 11000, 11000, 12000, 4}};
    segment.Labels = {label};
    surface.pixelScript = [](int32_t, int32_t y) {
        return y == Win32Api::PixelY(8500) ? 0x00FF00U : 0xFFFFFFU;
    };
    Draw();
    const auto notches = surface.CallsNamed("Rectangle");
    ASSERT_GE(notches.size(), 2U);
    EXPECT_EQ(notches[notches.size() - 1].brush.color, 0x00FF00U);
    EXPECT_EQ(notches[notches.size() - 2].brush.color, 0x00FF00U);
}

// The shape of kind -1 is an ellipse, drawn as an Arc whose start and end points coincide, which
// GDI takes as the full curve. Kind 0 is a rectangle drawn as a closed line of five points, hence
// ten numbers. The slot is 750 high, so its body loses 375 at each end, and two circles round it
// off.
TEST_F(BasePlateLayoutTest, ShapesAreOutlinesAndSlotsAddTheirHalfHeightUnrounded) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
    LabelRecord label = MakeLabel("E\\1", 1, 0, 0, 50000, 50000);
    label.HasMarkings = FlagFalse;
    label.HasShapes = FlagTrue;
    label.Shapes = {{1000, 1000, 5000, 3000, -1}, {1000, 1000, 5000, 3000, 0}};
    label.HasSeparators = FlagTrue;
    label.Separators = {{0, 0, 5000, 5000}};
    label.HasDrillings = FlagTrue;
    label.Drillings = {{10000, 10000, 20000, 10750, -4}};
    segment.Labels = {label};
    Draw();
    const auto arcs = surface.CallsNamed("Arc");
    ASSERT_EQ(arcs.size(), 1U);
    EXPECT_EQ(arcs[0].args, Px({1000, 1000, 5000, 3000, 1000, 1000, 1000, 1000}));
    const auto lines = surface.CallsNamed("Polyline");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].args.size(), 10U);
    EXPECT_EQ(lines[1].args, Px({0, 0, 5000, 5000}));
    const auto slotBody = surface.CallsNamed("Rectangle").back();
    // 10000 + 375 = 10375 -> 20.75 -> 21, where rounding 375 first would give 10376 too; 20000 - 375
    // -> 39.25.
    EXPECT_EQ(slotBody.args[0], 21);
    EXPECT_EQ(slotBody.args[2], 39);
    EXPECT_EQ(surface.CallsNamed("Ellipse").size(), 2U);
}

// The right edge at INT32_MAX makes the layout fail on its first marking, before any field is
// filled. The check in Draw that nothing is left over matters most here, because the layout ends
// while it still has drawing objects to release.
TEST_F(BasePlateLayoutTest, AnErrorEndsTheLayoutUnderItsNameAndReleasesEverything) {
    SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
    LabelRecord label = MakeLabel("E\\1", 1, 0, 0, 50000, 50000);
    label.Markings[0].Right = INT32_MAX;
    segment.Labels = {label};
    host.viewLeft = 250;
    Draw();
    // Once in the redraw, once drawn alone; the marking texts after it report nothing.
    ASSERT_EQ(ErrorTitles().size(), 2U);
    for (const std::string& title : ErrorTitles()) {
        EXPECT_NE(title.find("Win32ApiCalls.ShowBasePlate"), std::string::npos);
    }
    EXPECT_TRUE(surface.CallsNamed("FillRect").empty());
}

} // namespace
