// Apply of the strip layout editor in an open project: the separators and markings it gives the
// current strip, the undo step, and what it leaves alone.

#include "catalogue/StripLayoutApply.h"

#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ProgramGlobals.h"
#include "tests/catalogue/StripLayoutTestSupport.h"
#include "tests/model/ModelTestSupport.h"

#include <vector>

namespace {

using StripRun = StripLayout::Run;

// The fixture puts one strip into an ordinary project with no designer open, makes it the current
// strip and lets each test run Apply on it. The strip still carries an old separator and an old
// marking with text, so an Apply that only added to them would fail the exact comparisons.
class StripLayoutApplyTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        DesignerOpen = false;
        LabelRecord& label = AddProjectWithOneLabel("Plotter A3");
        label = Strip(1, {FlagFalse, FlagFalse, 5000, 2000, 55000, 8000});
        CurrentSegment = 0;
        CurrentLabel = 0;
        // The ring is emptied after the strip is in place, so the step a test finds there comes
        // from its own Apply.
        UndoRedo::InitUndo();
    }

    // An undivided strip "S" that held a separator and a marking with text.
    static LabelRecord Strip(int16_t orientation, const TagPosition& tag) {
        // The distance counts from the start edge: a horizontal strip from 5000 gets its old
        // separator at 20000, an upright one ending at 50000 gets it at 35000.
        LabelRecord label = StripWithSeparators(StripLabel("S", orientation, tag), {15000});
        label.HasMarkings = FlagTrue;
        label.Markings.resize(1);
        label.Markings[0].Lines[0] = "old";
        label.Markings[0].Filled = FlagTrue;
        return label;
    }

    // Returns the coordinate along the strip, Left for Orientation 1 and Top otherwise, in stored
    // order, so the order of the separators is compared too.
    static std::vector<int32_t> SeparatorsAt(const LabelRecord& label) {
        std::vector<int32_t> at;
        for (const SeparatorRecord& separator : label.Separators)
            at.push_back(label.Orientation == 1 ? separator.Left : separator.Top);
        return at;
    }
};

TEST_F(StripLayoutApplyTest, TheRunsBecomeSeparatorsAndMarkingsOfTheCurrentStripOnly) {
    SegmentRecord& segment = CurrentSegmentRecord();
    segment.Labels.push_back(segment.Labels[0]);
    // A copy by value, taken when both strips of the name exist and still hold the old layout.
    const ProjectRecord before = CurrentProjectRecord();

    ASSERT_TRUE(StripLayout::Apply(Edit("S", {{10000, 2}, {5000, 1}})));
    const LabelRecord& strip = CurrentLabelRecord();
    // From the left edge 5000 the runs give 15000, 25000 and 30000; the old separator at 20000
    // must be gone.
    EXPECT_EQ(SeparatorsAt(strip), (std::vector<int32_t>{15000, 25000, 30000}));
    for (const SeparatorRecord& separator : strip.Separators) {
        EXPECT_EQ(separator.Top, 2000);
        EXPECT_EQ(separator.Bottom, 8000) << "across the whole strip";
    }
    // One marking for each piece of the runs; the rest from 30000 to 55000 gets none.
    ASSERT_EQ(strip.Markings.size(), 3u);
    const MarkingRecord& first = strip.Markings[0];
    // The first piece spans 5000 to 15000 and 2000 to 8000; the margin of 300 comes off each side.
    EXPECT_EQ((std::vector<int32_t>{first.Left, first.Top, first.Right, first.Bottom}),
              (std::vector<int32_t>{5300, 2300, 14700, 7700}));
    EXPECT_TRUE(first.Lines[0].empty()) << "former texts are discarded";
    EXPECT_EQ(strip.HasLayout, FlagTrue);
    EXPECT_EQ(CurrentSegmentRecord().Labels[1], before.BasePlates[0].Segments[0].Labels[1])
        << "another strip of the name in a project keeps its own layout";
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
    EXPECT_TRUE(neighbours->Called("RefreshView"));
    EXPECT_TRUE(neighbours->Called("EnableMenuItems"));
    EXPECT_EQ(UndoRedo::projectUndo[UndoRedo::projectUndoIndex].CaptionKey, "mnuUndoEditStripe");

    UndoRedo::Undo();
    EXPECT_EQ(CurrentProjectRecord().BasePlates, before.BasePlates) << "one undo step restores the strip";
}

TEST_F(StripLayoutApplyTest, PiecesAndTagsGetTheirMarkingsByTheRunsOrWithoutThem) {
    struct Case {
        const char* what;
        int16_t orientation;
        TagPosition tag;
        std::vector<StripRun> runs;
        std::vector<int32_t> separators;
        std::size_t markings;
        Flag hasLayout;
    };
    const TagPosition across{FlagFalse, FlagFalse, 5000, 2000, 55000, 8000};
    const TagPosition upright{FlagFalse, FlagFalse, 0, 0, 8000, 50000};
    // With margin 300 the 1590 piece still gets its separator at 6590 but no marking, while the
    // 1600 piece ending at 8190 gets one.
    const Case cases[] = {
        {"a piece below the minimum gets none", 1, across, {{1590, 1}, {1600, 1}}, {6590, 8190}, 1, FlagTrue},
        {"a vertical strip from its bottom", 6, upright, {{10000, 2}}, {40000, 30000}, 2, FlagTrue},
        {"no runs: one marking per tag", 1, across, {}, {}, 1, FlagFalse},
    };
    for (const Case& c : cases) {
        // Each case starts again from the old separator and marking, so the case without runs also
        // proves their removal.
        CurrentLabelRecord() = Strip(c.orientation, c.tag);
        ASSERT_TRUE(StripLayout::Apply(Edit("S", c.runs))) << c.what;
        const LabelRecord& strip = CurrentLabelRecord();
        EXPECT_EQ(SeparatorsAt(strip), c.separators) << c.what;
        EXPECT_EQ(strip.HasSeparators, ToFlag(!c.separators.empty())) << c.what;
        EXPECT_EQ(strip.Markings.size(), c.markings) << c.what;
        EXPECT_EQ(strip.HasLayout, c.hasLayout) << c.what;
    }
    // Reads what the last case left behind, so the case without runs must stay at the end of the
    // table.
    const MarkingRecord& inset = CurrentLabelRecord().Markings.at(0);
    EXPECT_EQ((std::vector<int32_t>{inset.Left, inset.Top, inset.Right, inset.Bottom}),
              (std::vector<int32_t>{5300, 2300, 54700, 7700}))
        << "the tag inset by the margin on every side";
}

} // namespace
