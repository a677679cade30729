// The outline pass: strip blocks, grids of touching tags, frames by type and rounding, drillings by
// shape and as notched holes, and how a refusal and an unfit drilling end the pass.

#include "output/engrave/EngraveOutlines.h"

#include "model/ProjectState.h"
#include "tests/output/engrave/EngraveFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace EngraveProject;
using Strings = std::vector<std::string>;

// A label of cols x rows tags of w x h at the pitches, the first at (10000, 20000).
LabelRecord TagGrid(int16_t cols, int16_t rows, int32_t w, int32_t h, int32_t pitchX, int32_t pitchY) {
    LabelRecord label;
    label.LabelName = "G";
    label.LabelType = "Tag";
    label.HCount = cols;
    label.VCount = rows;
    label.HPitch = pitchX;
    label.VPitch = pitchY;
    for (int16_t r = 0; r < rows; ++r)
        for (int16_t c = 0; c < cols; ++c) {
            // Pitches run from edge to edge, so the gap between neighbours is the pitch less the
            // tag size: 21000 - 20000 leaves 1000, one millimetre. Positions are stored row by
            // row.
            const int32_t left = 10000 + c * pitchX;
            const int32_t top = 20000 + r * pitchY;
            label.TagPositions.push_back({FlagFalse, FlagTrue, left, top, left + w, top + h});
        }
    return label;
}

// One 30 x 30 mm tag that carries the given drillings. Order matters in the tests below: the hole
// comes first and the notches that belong to it follow. The drillings use plate coordinates, not
// positions relative to the tag, so a hole at 100000 lies well outside this tag and is still cut
// there.
LabelRecord Drilled(std::vector<DrillingRecord> items) {
    LabelRecord label = TagGrid(1, 1, 30000, 30000, 31000, 31000);
    label.HasDrillings = FlagTrue;
    label.Drillings = std::move(items);
    return label;
}

// Each test builds a label, sends it through the pass with Run and compares the recorded plotter
// calls. Coordinates are thousandths of a millimetre, and y is mirrored on the way out as 296000 -
// y, so a tag top of 20000 appears as 276000 in the log.
class EngraveOutlinesTest : public EngraveFixture {
protected:
    EngraveOutlinesTest() { outline.AllOutlines = true; }

    // The segment of the label, its tag and drilling flags set.
    void AddTags(LabelRecord label) {
        // Both counts are read before the label is moved into the segment; afterwards its vectors
        // could be empty and no flag would be set.
        const std::size_t tags = label.TagPositions.size();
        const std::size_t drillings = label.Drillings.size();
        AddSegment({std::move(label)});
        OutputFlagTable.back()[0].Tags.assign(tags, FlagTrue);
        OutputFlagTable.back()[0].Drillings.assign(drillings, FlagTrue);
    }
    bool Run() { return EngraveOutlines({}, outline, dialog.Hooks(), calibration); }
    // Clears plate, flags and plotter log together, so that the flag table stays in step with the
    // segments. The outline options, the status lines and the message boxes survive, so a test
    // with several rounds must reset those or count from their old size.
    void Reset() {
        Plate().Segments.clear();
        OutputFlagTable.clear();
        ScriptedPlot::Reset();
    }

    OutlineOptions outline;
};

TEST_F(EngraveOutlinesTest, StripBlocksGetOneRectangleEachTheLastCutShort) {
    std::vector<LabelRecord> strips;
    for (int32_t k = 0; k < 5; ++k) {
        LabelRecord strip;
        strip.LabelName = "S";
        strip.LabelType = "Strip";
        strip.Orientation = 1;
        // Strip k covers 10000 * k to 10000 * k + 9000, so the block {0, 1} spans 0 to 19000,
        // which is 296000 to 277000 in the log.
        strip.TagPositions = {{FlagFalse, FlagTrue, 1000, 10000 * k, 90000, 10000 * k + 9000}};
        strips.push_back(strip);
    }
    AddSegment(strips);
    OutputRowCounts = {1};
    // One row for each of the five strips, ending at 50000. The strips reach 90000, so the
    // expected right edge of 50000 comes from the row and not from the strip.
    OutputRows.assign(5, std::vector<OutputRow>(1, OutputRow{FlagTrue, FlagFalse, 50000, 0, 0}));
    // Both strips of the middle block lose their row; the block is then left out.
    OutputRows[2][0].Used = OutputRows[3][0].Used = FlagFalse;
    EXPECT_TRUE(Run());
    EXPECT_EQ(ScriptedPlot::Log(), (Strings{"Rechteck_plotten 1000 296000 50000 277000 = 0",
                                            "Rechteck_plotten 1000 256000 50000 247000 = 0"}))
        << "blocks {0, 1} and {4}; {2, 3} has no used row";
}

TEST_F(EngraveOutlinesTest, TouchingTagsAreCutAsOneGridUpToAGapOfOneMillimetre) {
    AddTags(TagGrid(4, 3, 20000, 8000, 21000, 9000));
    EXPECT_TRUE(Run());
    const Strings lines = LogOf({"Linie_plotten"});
    // Four columns need five vertical lines and three rows four horizontal ones, verticals first.
    // The outer lines lie half a gap outside the tags: 10000 - 500 = 9500, and 9500 + 4 * 21000 =
    // 93500. The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 5u + 4u);
    EXPECT_EQ(lines[0], "Linie_plotten 9500 276500 9500 249500 = 0");
    EXPECT_EQ(lines[4], "Linie_plotten 93500 276500 93500 249500 = 0");
    EXPECT_EQ(lines[5], "Linie_plotten 9500 276500 93500 276500 = 0");
    EXPECT_EQ(lines[8], "Linie_plotten 9500 249500 93500 249500 = 0");
    EXPECT_EQ(pump->Steps(), 0) << "a grid yields no turn of its own";

    Reset();
    // A horizontal gap of 1001 is enough to give up the grid, although the vertical gap is still
    // 1000: each of the 12 tags gets its own rectangle.
    AddTags(TagGrid(4, 3, 20000, 8000, 21001, 9000));
    EXPECT_TRUE(Run());
    EXPECT_EQ(LogOf({"Rechteck_plotten"}).size(), 12u);
    EXPECT_TRUE(LogOf({"Linie_plotten"}).empty());
}

TEST_F(EngraveOutlinesTest, FramesByTypeAndRounding) {
    struct Case {
        int16_t frameType;
        int32_t w, h;
        bool round;
        Strings log;
    };
    // Type 1 is an arch whose shape depends on the proportions. At 20000 x 8000 half the width
    // exceeds the height, so the top half of an ellipse 16000 high is closed by its base line. At
    // 10000 x 8000 a half circle of radius 5000 ends at 276000 - 5000 = 271000, and straight sides
    // go on down to 268000. The final 1 in a segment call marks the one that closes the path.
    const Case cases[] = {
        {0, 20000, 8000, true, {"Rahmen_plotten 10000 276000 20000 8000 2000 = 0"}},
        {-1, 20000, 8000, true, {"Ellipse_plotten 10000 276000 30000 268000 = 0"}},
        {1,
         20000,
         8000,
         false,
         {"Ellipsenbogen_plotten 10000 276000 30000 260000 30000 268000 10000 268000 0 0 = 0",
          "Streckenabschnitt_plotten 30000 268000 1 = 0"}},
        {1,
         10000,
         8000,
         false,
         {"Ellipsenbogen_plotten 10000 276000 20000 266000 20000 271000 10000 271000 0 0 = 0",
          "Streckenabschnitt_plotten 10000 268000 0 = 0", "Streckenabschnitt_plotten 20000 268000 0 = 0",
          "Streckenabschnitt_plotten 20000 271000 1 = 0"}},
    };
    // The radius is text in millimetres; "2" arrives as 2000 in the rounded frame.
    outline.RadiusText = "2";
    for (const Case& c : cases) {
        Reset();
        LabelRecord label = TagGrid(1, 1, c.w, c.h, c.w, c.h);
        label.FrameType = c.frameType;
        AddTags(label);
        outline.Round = c.round;
        EXPECT_TRUE(Run());
        EXPECT_EQ(ScriptedPlot::Log(), c.log) << "frame type " << c.frameType;
    }
}

TEST_F(EngraveOutlinesTest, ARefusalFailsThePassAndAPathFailsWithItsFirstRefusal) {
    // The gap of 10000 keeps the two tags out of a grid, so two rectangles are due. Refusing the
    // first must keep the second from being sent.
    LabelRecord label = TagGrid(2, 1, 20000, 8000, 30000, 9000);
    AddTags(label);
    ScriptedPlot::Result("Rechteck_plotten", 1, -5);
    EXPECT_FALSE(Run());
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"Rechteck_plotten", "Plot_abbrechen"}));
    EXPECT_EQ(dialog.statusLines, Strings{"errPlotter05 [red]"});
    EXPECT_EQ(BoxTexts(), Strings{"errPlotter05"});

    Reset();
    // Reset leaves the dialog alone; without this the red line of the first round would still
    // precede the new one.
    dialog.statusLines.clear();
    label.FrameType = 1;
    AddTags(label);
    ScriptedPlot::Result("Ellipsenbogen_plotten", 1, -4);
    EXPECT_FALSE(Run());
    EXPECT_EQ(ScriptedPlot::Calls(),
              (Strings{"Ellipsenbogen_plotten", "Streckenabschnitt_plotten", "Plot_abbrechen"}))
        << "every call of the path is made, and the refused arc fails it";
    EXPECT_EQ(dialog.statusLines, Strings{"errPlotter04 [red]"});
}

TEST_F(EngraveOutlinesTest, NotchedAndIndentedHolesFollowTheirPath) {
    const DrillingRecord hole{100000, 50000, 122000, 72000, -2};
    // Only the size of a notch counts here, its position stays 0. Type 2 cuts at top or bottom,
    // type 6 at left or right.
    const DrillingRecord topBottom{0, 0, 3200, 1500, 2};
    const DrillingRecord leftRight{0, 0, 1500, 3200, 6};
    outline.AllOutlines = false;
    outline.AllDrillings = true;
    AddTags(Drilled({hole, topBottom, topBottom, leftRight, leftRight}));
    EXPECT_TRUE(Run());
    Strings log = ScriptedPlot::Log();
    // Four arcs plus three segments for each of the four notches. The circle has radius 11000
    // around (111000, 61000); a notch 3200 wide meets it 1600 off the axis, where the root of
    // 11000² - 1600² is 10883, hence 61000 - 10883 = 50117 and 245883 in the log.
    ASSERT_EQ(log.size(), 16u);
    EXPECT_EQ(log[0], "Ellipsenbogen_plotten 100000 246000 122000 224000 109400 245883 100117 236600 0 0 = 0")
        << "from (109.4, 50.117) mm to (100.117, 59.4) mm";
    EXPECT_EQ(log[1], "Streckenabschnitt_plotten 101500 236600 0 = 0");
    EXPECT_EQ(log[2], "Streckenabschnitt_plotten 101500 233400 0 = 0");
    EXPECT_EQ(log[15], "Streckenabschnitt_plotten 109400 245883 1 = 0") << "closed at its start";

    Reset();
    DrillingRecord indented = hole;
    // Type -3 turns the notches outwards: the depth of 1500 is taken from the hole's left edge,
    // 100000 - 1500 = 98500, where type -2 gave 101500.
    indented.FrameType = -3;
    AddTags(Drilled({indented, topBottom, topBottom, leftRight, leftRight}));
    EXPECT_TRUE(Run());
    log = ScriptedPlot::Log();
    EXPECT_EQ(log[1], "Streckenabschnitt_plotten 98500 236600 0 = 0");
    EXPECT_EQ(log[2], "Streckenabschnitt_plotten 98500 233400 0 = 0");

    Reset();
    AddTags(Drilled({hole, topBottom}));
    EXPECT_TRUE(Run());
    EXPECT_EQ(ScriptedPlot::Log().front(),
              "Ellipsenbogen_plotten 100000 246000 122000 224000 109400 245883 112600 245883 0 0 = 0")
        << "one top notch: the long way round from its left edge to its right";
}

TEST_F(EngraveOutlinesTest, SlotsHaveHalfCirclesOfHalfTheirWidth) {
    outline.AllOutlines = false;
    outline.Drillings = true;
    // Each slot takes four calls, two arcs and two segments. An odd height of 8001 is halved as an
    // integer, so the arc still starts at 10000 + 4000 while its box grows to 18001.
    AddTags(Drilled({{10000, 20000, 30000, 28000, -4}, {10000, 20000, 30000, 28001, -4}, {0, 0, 1, 1, 12}}));
    EXPECT_TRUE(Run());
    const Strings log = ScriptedPlot::Log();
    ASSERT_EQ(log.size(), 8u) << "an unknown type cuts nothing";
    EXPECT_EQ(log[0], "Ellipsenbogen_plotten 10000 276000 18000 268000 14000 276000 14000 268000 0 0 = 0");
    EXPECT_EQ(log[1], "Streckenabschnitt_plotten 26000 268000 0 = 0");
    EXPECT_EQ(log[4], "Ellipsenbogen_plotten 10000 276000 18001 267999 14000 276000 14000 267999 0 0 = 0")
        << "8001 high: r 4000";
}

TEST_F(EngraveOutlinesTest, AnUnfitNotchIsReportedWithoutAnAbort) {
    outline.AllDrillings = true;
    const DrillingRecord hole{100000, 50000, 122000, 72000, -2};
    const DrillingRecord tooWide{0, 0, 30000, 1500, 2};
    // Three ways to be unfit: a notch of 30000 in a hole only 22000 across, a hole without width,
    // and a notched hole with no notch after it.
    const std::vector<DrillingRecord> cases[] = {
        {hole, tooWide}, {{100000, 50000, 100000, 72000, -2}, tooWide}, {hole}};
    for (const auto& items : cases) {
        Reset();
        const std::size_t boxes = Boxes().size();
        AddTags(Drilled(items));
        EXPECT_FALSE(Run());
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_NE(Boxes().back().title.find("EngraveProject.EngraveOutlines"), std::string::npos);
        // AllOutlines is still on from the constructor, so this also shows that the tag's own
        // frame is not sent before the drilling is rejected.
        EXPECT_TRUE(ScriptedPlot::Calls().empty());
    }
}

} // namespace
