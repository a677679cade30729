// The graphic pass: shapes and separators of elements of tags with their label calibration, strip
// joint lines and separators with the device mapping alone, dots and marks, failures and stops.

#include "output/plot/GraphicPass.h"

#include "model/ProjectState.h"
#include "tests/output/plot/PassFixture.h"

#include <gtest/gtest.h>

namespace {

using OutputPass::Device;
using Strings = std::vector<std::string>;

SeparatorRecord Separator(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {left, top, right, bottom};
}

TagPosition Tag(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    TagPosition tag;
    tag.Left = left;
    tag.Top = top;
    tag.Right = right;
    tag.Bottom = bottom;
    return tag;
}

class GraphicPassTest : public PassFixture {
protected:
    // A strip element of the given strips (one tag each), every strip with output.
    SegmentRecord& AddStrips(const std::vector<TagPosition>& strips, int16_t orientation,
                             std::vector<SeparatorRecord> separators = {}) {
        // FlagAll and the OutputRows lines below address this element as Segments().size() - 1, so
        // nothing may add another segment before they have run.
        SegmentRecord& segment = AddSegment();
        for (const TagPosition& tag : strips) {
            LabelRecord label;
            label.LabelName = "S";
            label.LabelType = "Strip";
            label.Orientation = orientation;
            label.TagPositions = {tag};
            label.Separators = separators;
            // Derived from the list, so passing no separators also clears the flag.
            label.HasSeparators = ToFlag(!separators.empty());
            segment.Labels.push_back(label);
            // Runs after push_back because it takes the index of the label just added.
            FlagAll(Segments().size() - 1, segment.Labels.size() - 1);
        }
        OutputRowCounts.resize(Segments().size());
        // Rows stand for strips and columns for segments. The row count only grows, so a second
        // element with fewer strips keeps the rows an earlier one needs, and the loop below then
        // widens every row to the new segment.
        OutputRows.resize(std::max(OutputRows.size(), strips.size()));
        for (auto& row : OutputRows)
            row.resize(Segments().size());
        for (std::size_t j = 0; j < strips.size(); ++j)
            OutputRows[j][Segments().size() - 1].Used = FlagTrue;
        return segment;
    }
    // One label with one tag in a segment of its own. Left 10 and Top 20 serve as the key of the
    // calibration offset, {"E", "T", 10, 20}; they are not added to the drawn coordinates.
    LabelRecord& AddTagLabel(std::vector<ShapeRecord> shapes, std::vector<SeparatorRecord> separators) {
        SegmentRecord& segment = AddSegment(1000, 2000);
        LabelRecord label;
        label.LabelName = "T";
        label.LabelType = "Tag";
        label.Left = 10;
        label.Top = 20;
        label.TagPositions = {Tag(1000, 2000, 20000, 10000)};
        label.Shapes = std::move(shapes);
        // Read from label.Shapes, because the parameter has already been moved from; the
        // separators follow the same order.
        label.HasShapes = ToFlag(!label.Shapes.empty());
        label.Separators = std::move(separators);
        label.HasSeparators = ToFlag(!label.Separators.empty());
        segment.Labels.push_back(label);
        FlagAll(Segments().size() - 1, 0);
        return segment.Labels.back();
    }
    bool Draw(Device device = Device::Plotter, OutputCoordinates::DeviceOffset offset = {}) {
        return GraphicPass::Run(device, offset, options, hooks, calibration);
    }
};

// Both separators have their middle at y 3500, which comes out as 296000 - 3500 = 292500. The
// second has x 1000.5, a tie that goes to the even 1000, where rounding up would give 1001.
TEST_F(GraphicPassTest, StripSeparatorsAsDotsRoundTheirMidpointHalfToEven) {
    AddStrips({Tag(0, 0, 10000, 50000)}, 2,
              {Separator(1000, 2000, 1000, 5000), Separator(1000, 2000, 1001, 5000)});
    // Keyed to match the strip label's own zero Left and Top, so the unshifted dots and the zero
    // query count show that strips never ask for it.
    calibration.offsets[{"E", "S", 0, 0}] = {5000, 5000};
    ASSERT_TRUE(Draw());
    EXPECT_EQ(ScriptedPlot::Log(),
              (Strings{"Plotter_positionieren 1000 292500 = 0", "PenDown = 0", "PenUp = 0",
                       "Plotter_positionieren 1000 292500 = 0", "PenDown = 0", "PenUp = 0"}))
        << "x sum 2001 gives 1000; no label calibration on strips";
    EXPECT_EQ(calibration.offsetQueries, 0);

    ScriptedPlot::Reset();
    options.LineSeparators = true;
    // With LineSeparators the same separator becomes a line between its ends, moved by the device
    // offset: x 1000 - 150 = 850, y 296000 + 250 - 2000 = 294250.
    ASSERT_TRUE(Draw(Device::Plotter, {-150, 250}));
    EXPECT_EQ(ScriptedPlot::Log()[0], "Linie_plotten 850 294250 850 291250 = 0");
}

// PenUp still goes out after PenDown has failed, then the job is aborted and the second separator
// is left out. The "@3" in the journal is the number of plot calls logged by then, so status and
// box both come before Plot_abbrechen.
TEST_F(GraphicPassTest, ADotFailsWithItsFirstFailedCallAfterAllThree) {
    AddStrips({Tag(0, 0, 10000, 50000)}, 2, {Separator(1000, 2000, 1000, 5000), Separator(0, 0, 0, 0)});
    ScriptedPlot::Result("PenDown", 1, -4);
    EXPECT_FALSE(Draw());
    EXPECT_EQ(ScriptedPlot::Calls(),
              (Strings{"Plotter_positionieren", "PenDown", "PenUp", "Plot_abbrechen"}));
    EXPECT_EQ(journal, (Strings{"status errPlotter04 @3", "box errPlotter04 @3"}));
}

// The mark is 100 long and centred on the separator's middle (1000, 292500): horizontal from 950
// to 1050 for orientation 2, vertical from 292450 to 292550 for orientation 1.
TEST_F(GraphicPassTest, TheEngraverMarksSeparatorsAcrossTheStrip) {
    AddStrips({Tag(0, 0, 10000, 50000)}, 2, {Separator(1000, 2000, 1000, 5000)});
    AddStrips({Tag(0, 0, 10000, 50000)}, 1, {Separator(1000, 2000, 1000, 5000)});
    ASSERT_TRUE(Draw(Device::Engraver));
    EXPECT_EQ(ScriptedPlot::Log(), (Strings{"Linie_plotten 950 292500 1050 292500 = 0",
                                            "Linie_plotten 1000 292450 1000 292550 = 0"}));
}

TEST_F(GraphicPassTest, JointLinesByGroupsTheLastOneAsFarAsItsStripsGo) {
    // Five strips one above the other, in groups of three.
    std::vector<TagPosition> strips;
    for (int32_t j = 0; j < 5; ++j)
        strips.push_back(Tag(0, j * 5000, 10000, (j + 1) * 5000));
    AddStrips(strips, 1);
    // A value of 2 makes groups of three, so strips 0 to 2 form one group and strips 3 and 4 the
    // last, incomplete one.
    OutputRowCounts[0] = 2;
    // Positions run 6000, 7000, 8000, 6000, 7000. A joint line reaches the largest one in its
    // group: 8000 in the first, 7000 in the last. No line is drawn at 15000, where strips 2 and 3
    // belong to different groups.
    for (int32_t j = 0; j < 5; ++j)
        OutputRows[static_cast<std::size_t>(j)][0].Position = 6000 + 1000 * (j % 3);
    ASSERT_TRUE(Draw());
    EXPECT_EQ(CallsOf({"Linie_plotten"}),
              (Strings{"Linie_plotten 0 291000 8000 291000 = 0", "Linie_plotten 0 286000 8000 286000 = 0",
                       "Linie_plotten 0 276000 7000 276000 = 0"}));
    EXPECT_EQ(pump->Steps(), 2 + 5) << "one turn per group, one per strip with output";

    ScriptedPlot::Reset();
    options.AllTexts = false;
    ASSERT_TRUE(Draw(Device::Engraver));
    EXPECT_TRUE(CallsOf({"Linie_plotten"}).empty()) << "the engraver joins strips only with all texts";
    ASSERT_TRUE(Draw(Device::Plotter));
    EXPECT_EQ(CallsOf({"Linie_plotten"}).size(), 3u);
}

// Each shape gets the calibration and the device offset: x 2000 + 100 - 150 = 1950, y 296000 + 250
// - (3000 + 200) = 293050. The last shape field chooses the rectangle (0) or the ellipse (-1).
TEST_F(GraphicPassTest, ElementsOfTagsDrawCalibratedShapesAndLineSeparators) {
    AddTagLabel({{2000, 3000, 4000, 5000, 0}, {6000, 3000, 8000, 5000, -1}},
                {Separator(1000, 9000, 20000, 9000)});
    calibration.offsets[{"E", "T", 10, 20}] = {100, 200};
    // Separators on tags are drawn as lines even with this option off; it decides between dots and
    // lines on strips only.
    options.LineSeparators = false;
    ASSERT_TRUE(Draw(Device::Plotter, {-150, 250}));
    EXPECT_EQ(ScriptedPlot::Log(), (Strings{
                                       "Rechteck_plotten 1950 293050 3950 291050 = 0",
                                       "Ellipse_plotten 5950 293050 7950 291050 = 0",
                                       "Linie_plotten 950 287050 19950 287050 = 0",
                                   }));
}

// The ellipse without width is still handed to the library, and its error code ends the pass.
// Neither the valid rectangle after it nor the separator is drawn.
TEST_F(GraphicPassTest, AZeroSizeEllipseFailsTheRestUndrawn) {
    AddTagLabel({{2000, 3000, 2000, 5000, -1}, {2000, 3000, 4000, 5000, 0}}, {Separator(0, 0, 1, 1)});
    ScriptedPlot::Result("Ellipse_plotten", 1, -1);
    EXPECT_FALSE(Draw());
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"Ellipse_plotten", "Plot_abbrechen"}));
    EXPECT_EQ(journal, (Strings{"status errPlotter01 @1", "box errPlotter01 @1"}));
}

TEST_F(GraphicPassTest, AStopAfterTheShapesLeavesTheSeparatorsAndTheJob) {
    AddTagLabel({{2000, 3000, 4000, 5000, 0}}, {Separator(0, 0, 1, 1)});
    // The first pump turn comes after the label's shapes. A stop there returns false like a
    // failure, but with no message and no Plot_abbrechen.
    pump->At(1, [] { OutputStopRequested = true; });
    EXPECT_FALSE(Draw());
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"Rechteck_plotten"}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(GraphicPassTest, RunTimeErrorsEndEitherPassUnderItsOwnLocation) {
    // Left fits into 32 bits, but with the calibration offset it becomes 2147483000 + 1000 =
    // 2147484000, above the limit of 2147483647. The error arises before any plot call, so the log
    // stays empty for both devices.
    AddTagLabel({{2147483000, 3000, 2147483600, 5000, 0}}, {});
    calibration.offsets[{"E", "T", 10, 20}] = {1000, 0};
    EXPECT_FALSE(Draw(Device::Engraver));
    EXPECT_FALSE(Draw(Device::Plotter));
    EXPECT_EQ(boxTitles,
              (Strings{"Error in EngraveProject.EngraveGraphic", "Error in PlotProject.PlotGraphic"}));
    EXPECT_TRUE(ScriptedPlot::Log().empty());
}

} // namespace
