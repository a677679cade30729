// The engraver's graphic pass: shapes and separators of tags, joint lines and separator marks of
// strips, and how a refusal, a stop and a run-time error end it.

#include "output/engrave/EngraveGraphic.h"

#include "tests/output/engrave/EngraveFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Strings = std::vector<std::string>;
using EngraveProject::EngraveGraphic;

// A strip 10000 wide from x 10000 k, its separator from (1000, 2000) to (1000, 5000).
LabelRecord Strip(int32_t k, int16_t orientation = 0) {
    // Neighbouring strips share an edge: k = 0 ends at x 10000, where k = 1 begins. The joint line
    // is expected there.
    LabelRecord label;
    label.LabelName = "S";
    label.LabelType = "Strip";
    label.Orientation = orientation;
    label.TagPositions = {TagPosition{FlagFalse, FlagTrue, 10000 * k, 0, 10000 * k + 10000, 80000}};
    label.HasSeparators = FlagTrue;
    label.Separators = {SeparatorRecord{1000, 2000, 1000, 5000}};
    return label;
}

// Both flags are taken from the vectors before these are moved into the label; afterwards they
// could read as empty.
LabelRecord Tags(std::vector<ShapeRecord> shapes, std::vector<SeparatorRecord> separators = {}) {
    LabelRecord label;
    label.LabelName = "T";
    label.LabelType = "Tag";
    label.TagPositions = {TagPosition{FlagFalse, FlagTrue, 0, 0, 20000, 8000}};
    label.HasShapes = ToFlag(!shapes.empty());
    label.Shapes = std::move(shapes);
    label.HasSeparators = ToFlag(!separators.empty());
    label.Separators = std::move(separators);
    return label;
}

class EngraveGraphicTest : public EngraveFixture {
protected:
    // Without an argument the device offset is zero, so the expected coordinates follow from the
    // label alone.
    bool Run(OutputCoordinates::DeviceOffset offset = {}) {
        return EngraveGraphic(offset, options, dialog, calibration);
    }

    // A strip segment whose labels are all produced, further of them continuing the first.
    void AddStrips(std::vector<LabelRecord> labels, int32_t further) {
        // The count is read before the labels are moved away, because the output rows below need
        // one entry per label.
        const std::size_t count = labels.size();
        AddSegment(std::move(labels));
        OutputRowCounts.assign(1, further);
        OutputRows.assign(count, std::vector<OutputRow>(1, OutputRow{FlagTrue, FlagFalse, 60000, 0, 0}));
    }
};

// Device y runs the other way, as 296000 minus the label's y. The separator's midpoint is y 3500,
// which gives 292500, and a mark reaches 50 to either side of it. Orientation 1 turns the mark
// upright. With lines switched on, the separator is drawn in full from 294000 to 291000.
TEST_F(EngraveGraphicTest, StripSeparatorsAreLinesOrMarksAroundTheirMidpoint) {
    struct Case {
        bool lines;
        int16_t orientation;
        std::string expected;
    };
    const Case cases[] = {
        {false, 0, "Linie_plotten 950 292500 1050 292500 = 0"},
        {false, 1, "Linie_plotten 1000 292450 1000 292550 = 0"},
        {true, 1, "Linie_plotten 1000 294000 1000 291000 = 0"},
    };
    for (const Case& c : cases) {
        // Segments and output flags are matched by position, so both are emptied together before a
        // case adds its own.
        Plate().Segments.clear();
        OutputFlagTable.clear();
        AddStrips({Strip(0, c.orientation)}, 0);
        ScriptedPlot::Reset();
        options.SeparatorLines = c.lines;
        EXPECT_TRUE(Run());
        EXPECT_EQ(ScriptedPlot::Log(), Strings{c.expected});
    }
}

// The x values add up to 2001, whose half of 1000.5 rounds to the even 1000; the mark therefore
// runs from 950 to 1050, just as for an upright separator.
TEST_F(EngraveGraphicTest, AnOddSumLandsOnTheEvenNeighbour) {
    LabelRecord strip = Strip(0);
    strip.Separators = {SeparatorRecord{1000, 2000, 1001, 5000}};
    AddStrips({strip}, 0);
    options.SeparatorLines = false;
    EXPECT_TRUE(Run());
    EXPECT_EQ(ScriptedPlot::Log(), Strings{"Linie_plotten 950 292500 1050 292500 = 0"})
        << "1000.5 gives 1000";
}

// One further label per group splits three strips into {0, 1} and {2}. The first group is joined
// at the shared edge x 10000; the last has no partner and gets no line.
TEST_F(EngraveGraphicTest, JointLinesComeOnlyWithAllTextsAndAShortLastGroupJoinsWhatItHas) {
    AddStrips({Strip(0), Strip(1), Strip(2)}, 1);
    options.SeparatorLines = false;
    EXPECT_TRUE(Run());
    const Strings joints = {"Linie_plotten 10000 236000 10000 216000 = 0"};
    Strings lines = LogOf({"Linie_plotten"});
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 1), joints) << "group {0, 1} joins once, {2} not at all";
    EXPECT_EQ(lines.size(), 4u) << "then the three separator marks";
    EXPECT_EQ(pump->Steps(), 2 + 3);

    // The second run repeats the same strips, so the log is emptied first. Without all texts the
    // joint line drops out and the three marks remain.
    ScriptedPlot::Reset();
    options.AllTexts = false;
    EXPECT_TRUE(Run());
    EXPECT_EQ(LogOf({"Linie_plotten"}).size(), 3u) << "separators only";
}

// The last number of a shape picks its form: -1 draws an ellipse, 0 a rectangle. The offset of 5
// is added to every x, so 1000 becomes 1005. The separator is drawn full length although marks are
// selected, since that choice concerns strips.
TEST_F(EngraveGraphicTest, ShapesAreEllipsesOrRectanglesAndTagSeparatorsAlwaysLines) {
    AddSegment({Tags({ShapeRecord{1000, 1000, 3000, 2000, -1}, ShapeRecord{1000, 1000, 3000, 2000, 0}},
                     {SeparatorRecord{0, 4000, 20000, 4000}})});
    options.SeparatorLines = false;
    EXPECT_TRUE(Run({5, 0}));
    EXPECT_EQ(ScriptedPlot::Log(), (Strings{"Ellipse_plotten 1005 295000 3005 294000 = 0",
                                            "Rechteck_plotten 1005 295000 3005 294000 = 0",
                                            "Linie_plotten 5 292000 20005 292000 = 0"}));
    EXPECT_EQ(dialog.pointerChanges, (std::vector<bool>{true, false}));
}

// The failure comes from the scripted result of -1. It ends the pass at the first shape, so the
// rectangle behind it is not drawn, and the job is aborted on the device.
TEST_F(EngraveGraphicTest, AZeroSizeEllipseFailsTheStatusLineTheBoxAndTheAbortInOrder) {
    AddSegment({Tags({ShapeRecord{1000, 1000, 1000, 2000, -1}, ShapeRecord{1000, 1000, 3000, 2000, 0}})});
    ScriptedPlot::Result("Ellipse_plotten", 1, -1);
    EXPECT_FALSE(Run());
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"Ellipse_plotten", "Plot_abbrechen"}));
    EXPECT_EQ(dialog.statusLines, Strings{"errPlotter01 [red]"});
    EXPECT_EQ(BoxTexts(), Strings{"errPlotter01"});
    EXPECT_FALSE(dialog.busy);
}

TEST_F(EngraveGraphicTest, AStopAfterTheShapesLeavesTheSeparators) {
    AddSegment({Tags({ShapeRecord{1000, 1000, 3000, 2000, 0}}, {SeparatorRecord{0, 4000, 20000, 4000}})});
    // The stop is raised from inside the pump, as a user's click would arrive during output. The
    // pass then fails without a message to the device: no abort call follows the rectangle.
    pump->At(1, [] { OutputStopRequested = true; });
    EXPECT_FALSE(Run());
    EXPECT_EQ(ScriptedPlot::Calls(), Strings{"Rechteck_plotten"});
    EXPECT_FALSE(dialog.busy);
}

// Adding 1000 to the largest 32-bit offset cannot be represented. The error surfaces before
// anything is plotted, in one box whose title names the pass, and the dialog must not stay busy.
TEST_F(EngraveGraphicTest, AnOverflowIsReportedUnderThePassAndFailsIt) {
    AddSegment({Tags({ShapeRecord{1000, 1000, 3000, 2000, 0}})});
    EXPECT_FALSE(Run({std::numeric_limits<int32_t>::max(), 0}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].title.find("EngraveProject.EngraveGraphic"), std::string::npos);
    EXPECT_TRUE(ScriptedPlot::Calls().empty());
    EXPECT_FALSE(dialog.busy);
}

} // namespace
