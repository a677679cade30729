// The output preview of plotters and engravers on the recording surface.

#include "tests/view/ViewTestSupport.h"

#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewState.h"
#include "view/Win32ApiPreviews.h"

#include <algorithm>

namespace {

using Call = Gdi::RecordingSurface::Call;

// Zoom 0.01 pixel per micrometre (1 mm is 10 pixels), DefaultZoom 0.005: W = 2.
class BasePlateOutputTest : public ViewTest {
protected:
    LabelRecord& UsePlate(LabelRecord label) {
        UseProject("Plotter TX 300");
        SegmentRecord& segment = AddSegment("E", 0, 0, 200000, 100000);
        segment.Labels.push_back(std::move(label));
        DefaultZoom = 0.005F;
        ViewZoom = 0.01F;
        ViewOffsetX = 0;
        ViewOffsetY = 0;
        ZoomLevel = 7;
        FlagAll(false);
        return segment.Labels.back();
    }
    void FlagAll(bool on) {
        FlagCurrentBasePlate(on,
                             {FlagList::Tags, FlagList::Shapes, FlagList::Separators, FlagList::Drillings});
    }
    LabelOutputFlags& Flags() { return OutputFlagTable.at(0).at(0); }
    std::vector<Call> Named(const char* name) const { return surface.CallsNamed(name); }
    std::vector<Call> InOutput(const char* name) const {
        std::vector<Call> calls = Named(name);
        std::erase_if(calls, [](const Call& c) { return c.pen.color != ColorSettings.Output; });
        return calls;
    }
    void Preview(bool withOutlines = false, bool graphics = true, bool asPoints = false, int32_t corner = 0) {
        surface.ClearLog();
        Win32Api::ShowBasePlateOutput(withOutlines, graphics, asPoints, corner);
        EXPECT_EQ(surface.LeftOver(), "");
    }
};

TEST_F(BasePlateOutputTest, FlaggedTagsInOutputTheOthersGreyBothFilledLightGrey) {
    UsePlate(MakeLabel("L", 2, 10000, 10000, 10000, 10000));
    Flags().Tags[1] = FlagTrue;
    Preview();
    const auto rectangles = Named("Rectangle"); // the visible area, then the tags
    ASSERT_EQ(rectangles.size(), 3U);
    EXPECT_EQ(rectangles[1].pen.color, FixedColors.DarkGrey);
    EXPECT_EQ(rectangles[1].pen.width, 1);
    EXPECT_EQ(rectangles[2].pen.color, ColorSettings.Output);
    EXPECT_EQ(rectangles[2].pen.width, 2);
    EXPECT_EQ(rectangles[1].brush.color, FixedColors.LightGrey);
    EXPECT_EQ(rectangles[2].brush.color, FixedColors.LightGrey);
    EXPECT_EQ(ZoomLevel, 7); // left alone

    // Below DefaultZoom the width is 1, not 0.
    ViewZoom = 0.004F;
    Preview();
    EXPECT_EQ(Named("Rectangle").at(2).pen.width, 1);
}

TEST_F(BasePlateOutputTest, ArchesAndCorners) {
    // w0 = 2 x h0: the half ellipse, one Pie per tag and no rectangle; the flagged tag outlined.
    LabelRecord arched = MakeLabel("A", 2, 10000, 10000, 20000, 10000);
    arched.FrameType = 1;
    UsePlate(arched);
    Flags().Tags[0] = FlagTrue;
    Preview();
    EXPECT_EQ(Named("Pie").size(), 2U);
    EXPECT_EQ(Named("Rectangle").size(), 1U);
    EXPECT_EQ(InOutput("Arc").size(), 1U);

    // A half disc (6 x 10 mm): Pie and rectangle for every tag, the seam painted over.
    ResetProjectState();
    LabelRecord disc = MakeLabel("D", 1, 10000, 10000, 6000, 10000);
    disc.FrameType = 1;
    UsePlate(disc);
    Preview();
    EXPECT_EQ(Named("Pie").at(0).args, (std::vector<int32_t>{100, 100, 160, 160, 160, 130, 100, 130}));
    const auto seam = Named("Polyline");
    ASSERT_EQ(seam.size(), 1U);
    EXPECT_EQ(seam[0].pen.color, FixedColors.LightGrey);
    EXPECT_EQ(seam[0].pen.width, 3);
    EXPECT_EQ(seam[0].args, (std::vector<int32_t>{102, 130, 157, 130}));

    // cornerRadius 3000 rounds a square-cornered label in both passes: corners of 2 x 3 mm.
    ResetProjectState();
    UsePlate(MakeLabel("R", 2, 10000, 10000, 10000, 10000));
    Flags().Tags[1] = FlagTrue;
    Preview(false, true, false, 3000);
    const auto rounded = Named("RoundRect");
    ASSERT_EQ(rounded.size(), 2U);
    EXPECT_EQ(rounded[0].args.at(4), 60);
    EXPECT_EQ(rounded[1].args.at(4), 60);
    EXPECT_EQ(rounded[1].pen.color, ColorSettings.Output);
}

TEST_F(BasePlateOutputTest, ShapesAndSeparatorsOnlyWhenProduced) {
    LabelRecord label = MakeLabel("L", 2, 10000, 10000, 10000, 10000);
    label.HasShapes = FlagTrue;
    label.Shapes.resize(2);
    label.Shapes[0] = {12000, 12000, 18000, 18000, 0};
    label.Shapes[1] = {22000, 12000, 28000, 18000, -1};
    label.HasSeparators = FlagTrue;
    label.Separators.resize(2);
    label.Separators[0] = {20000, 10000, 20000, 20000};
    label.Separators[1] = {30000, 10000, 30000, 20000};
    LabelRecord& shown = UsePlate(label);
    Flags().Shapes[1] = FlagTrue;
    Flags().Separators[0] = FlagTrue;
    // Without the graphic pass nothing of them goes out, flagged or not.
    Preview(false, false);
    EXPECT_TRUE(InOutput("Arc").empty());
    EXPECT_TRUE(InOutput("Polyline").empty());

    // With it the flagged ellipse and the flagged separator: a line, which is what the pass draws
    // for the separators of tags whatever the separator style.
    Preview(false, true, true);
    EXPECT_EQ(InOutput("Arc").size(), 1U);
    const auto lines = InOutput("Polyline");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].args, (std::vector<int32_t>{200, 100, 200, 200}));

    // A strip's separator in the dot style: a 400 x 400 micrometre square around (20000, 15000), 4
    // pixels, while the strip has output.
    shown.LabelType = "Strip";
    OutputRowCounts = {0};
    OutputRows.assign(1, std::vector<OutputRow>(1));
    Preview(false, true, true);
    EXPECT_TRUE(InOutput("Polyline").empty()) << "a strip without output sends no separator";
    OutputRows[0][0].WholeStrip = FlagTrue;
    Preview(false, true, true);
    const auto marks = InOutput("Polyline");
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].args, (std::vector<int32_t>{198, 148, 202, 148, 202, 152, 198, 152, 198, 148}));
}

TEST_F(BasePlateOutputTest, StripBlocksByTheirOptions) {
    // The joint lines between the strips of a block go out with the graphic pass only, whichever way
    // the strips lie; the block rectangles with the outlines.
    struct Case {
        int16_t orientation;
        bool withOutlines, graphics;
        size_t rectangles, lines;
    };
    for (const Case c : {Case{1, false, true, 0, 2}, Case{1, true, false, 1, 0}, Case{2, true, false, 1, 0},
                         Case{2, false, true, 0, 2}, Case{1, false, false, 0, 0}}) {
        ResetProjectState();
        UseProject("Plotter TX 300");
        SegmentRecord& segment = AddSegment("E", 0, 0, 200000, 100000);
        for (int32_t i = 0; i < 3; ++i) {
            // Three strips one below the other (or side by side), the last one a block of its own.
            LabelRecord strip = c.orientation == 1
                                    ? MakeLabel("S", 1, 10000, 10000 + 10000 * i, 50000, 10000)
                                    : MakeLabel("S", 1, 10000 + 10000 * i, 10000, 10000, 50000);
            strip.LabelType = "Strip";
            strip.Orientation = c.orientation;
            segment.Labels.push_back(strip);
        }
        DefaultZoom = 0.005F;
        ViewZoom = 0.01F;
        FlagAll(false);
        OutputRowCounts = {1};
        OutputRows.assign(3, std::vector<OutputRow>(1));
        for (auto& row : OutputRows) {
            row[0].Used = FlagTrue;
            row[0].Position = 40000;
        }
        Preview(c.withOutlines, c.graphics);
        const size_t tags = 3;
        EXPECT_EQ(InOutput("Rectangle").size(), c.rectangles * 2)
            << c.orientation << c.withOutlines << c.graphics;
        EXPECT_EQ(InOutput("Polyline").size(), c.lines) << c.orientation << c.withOutlines << c.graphics;
        EXPECT_EQ(Named("Rectangle").size() - InOutput("Rectangle").size(), 1 + tags);
    }
}

TEST_F(BasePlateOutputTest, DrillingsOfPlainKindsAndHolesWithIndents) {
    LabelRecord label = MakeLabel("L", 1, 10000, 10000, 20000, 20000);
    label.HasDrillings = FlagTrue;
    label.Drillings = {
        {12000, 12000, 14000, 14000, -1}, {15000, 12000, 17000, 14000, 0}, {18000, 12000, 19000, 13000, -3}};
    UsePlate(label);
    Flags().Drillings = {FlagTrue, FlagTrue, FlagTrue};
    Preview();
    // The later -3 entry is drawn in neither pass; the round hole's outline is a closed arc.
    EXPECT_EQ(Named("Ellipse").size(), 1U);
    const auto arcs = InOutput("Arc");
    ASSERT_EQ(arcs.size(), 1U);
    EXPECT_EQ(arcs[0].args, (std::vector<int32_t>{120, 120, 140, 140, 140, 130, 140, 130}));
    EXPECT_EQ(InOutput("Polyline").size(), 1U);

    // Holes with indents: 2 x n entries (one per hole) against 5 x n (four per hole).
    for (const size_t perTag : {size_t{2}, size_t{5}}) {
        ResetProjectState();
        LabelRecord indented = MakeLabel("I", 2, 10000, 10000, 20000, 20000);
        indented.HasDrillings = FlagTrue;
        indented.Drillings = {{15000, 15000, 25000, 25000, -3}, {35000, 15000, 45000, 25000, -3}};
        for (size_t k = 1; k < perTag; ++k) {
            indented.Drillings.push_back({18000, 13000, 22000, 16000, 3});
            indented.Drillings.push_back({38000, 13000, 42000, 16000, 3});
        }
        UsePlate(indented);
        Flags().Drillings.assign(indented.Drillings.size(), FlagFalse);
        Flags().Drillings[0] = FlagTrue; // only the hole's flag counts
        Preview();
        const size_t sides = perTag == 5 ? 4 : 1;
        EXPECT_EQ(InOutput("Arc").size(), sides) << perTag;
        EXPECT_EQ(InOutput("Polyline").size(), sides) << perTag;
        EXPECT_EQ(Named("Ellipse").size(), 2U) << perTag;
    }
}

TEST_F(BasePlateOutputTest, AnIndentWiderThanItsHoleEndsThePreview) {
    LabelRecord label = MakeLabel("L", 1, 10000, 10000, 20000, 20000);
    label.HasDrillings = FlagTrue;
    label.Drillings = {{15000, 15000, 17000, 17000, -3}, {14000, 13000, 18000, 16000, 3}};
    UsePlate(label);
    Preview();
    EXPECT_EQ(ErrorTitles(), std::vector<std::string>{"Error in Win32ApiCalls.ShowBasePlateOutput"});
}

} // namespace
