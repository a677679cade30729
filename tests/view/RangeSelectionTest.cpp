/*
 * Checks how a selection grows from one clicked marking to a range, by menu-like line commands, by
 * shift-click and by drag. Click sets the current position and selects it; the range functions
 * then read that position and the anchor from globals and update the Selected flags together with
 * the counts of tags and segments. Functions for endless webs, tags and strips differ in how far
 * the range may run. Flags and counts have to agree, which CheckProjectInvariants confirms after
 * some of the steps.
 */
#include "tests/view/ViewTestSupport.h"

#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"
#include "view/HighlightingRanges.h"
#include "view/ViewState.h"

namespace {

using namespace Highlighting;

// One segment with two labels of one name, four tags each, marking numbers 0 and 1 (entries 4-7).
class RangeSelectionTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Entry = number * 4 + tag, so entry 6 is marking number 1 on tag 2. Segments 0 and 1 are
        // both filled alike.
        UseMarkingPlate(2, 200000, 2, 4);
    }
    // A plain click on a marking after the selection was cleared.
    void Click(int32_t segment, int32_t label, int32_t marking) {
        // Clearing comes first so that no flag or count of an earlier click is added to this one;
        // the position must be set before Highlight, which selects what it names.
        ResetHighlighting();
        CurrentSegment = segment;
        CurrentLabel = label;
        CurrentMarking = marking;
        Highlight(true);
    }
    MarkingRecord& Marking(int32_t segment, int32_t label, int32_t entry) {
        return CurrentBasePlateRecord().Segments.at(segment).Labels.at(label).Markings.at(entry);
    }
    std::vector<int> Selected(int32_t segment, int32_t label) {
        std::vector<int> entries;
        const auto& markings = CurrentBasePlateRecord().Segments.at(segment).Labels.at(label).Markings;
        for (size_t e = 0; e < markings.size(); ++e) {
            if (markings[e].Selected != FlagFalse) {
                entries.push_back(static_cast<int>(e));
            }
        }
        return entries;
    }
};

TEST_F(RangeSelectionTest, LinesRunFromTheCurrentMarkingOverTheGroup) {
    CurrentBasePlateRecord().Segments[1].ElementName = "Other";
    Click(0, 0, 5);
    HighlightEndlessLines();
    EXPECT_EQ(Selected(0, 0), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(Selected(0, 1), (std::vector<int>{4, 5, 6, 7}));
    // Three entries from the click to the end of label 0 and four in label 1. Segment 1 has
    // another element name and ends the range.
    EXPECT_EQ(SelectedTagCount, 7);
    EXPECT_EQ(SelectedSegmentCount, 1);
    EXPECT_TRUE(Selected(1, 0).empty());
    EXPECT_EQ(CheckProjectInvariants(), "");
}

TEST_F(RangeSelectionTest, TheEndlessFamilyGoesOnOverSegmentsOfTheElementAndTheTagFamilyStays) {
    Click(0, 1, 6);
    HighlightEndlessLines();
    // Two entries, 6 and 7, are left in label 1; segment 1 adds two labels of four.
    EXPECT_EQ(SelectedTagCount, 2 + 8);
    EXPECT_EQ(SelectedSegmentCount, 2);
    Click(0, 1, 6);
    HighlightTagLines();
    EXPECT_EQ(SelectedTagCount, 2);
    EXPECT_TRUE(Selected(1, 0).empty());
}

TEST_F(RangeSelectionTest, LinesFilledAndLinesMatchingStopWhereThePartSays) {
    Marking(0, 0, 4).Filled = FlagTrue;
    Click(0, 0, 4);
    SelectedSegmentCount = 0;
    HighlightEndlessLinesFilled();
    EXPECT_EQ(SelectedTagCount, 0) << "the current marking holds text";
    EXPECT_EQ(Selected(0, 0), (std::vector<int>{4})) << "only the click's own";

    for (int e = 4; e < 8; ++e) {
        Marking(0, 0, e).Filled = FlagTrue;
        Marking(0, 0, e).Format.LineCount = 2;
    }
    // The matching walk stops at the first marking whose line count differs. Entry 7 ends it, so
    // label 1 is not reached though its markings come later in the group.
    Marking(0, 0, 7).Format.LineCount = 3;
    Click(0, 0, 4);
    HighlightEndlessLinesMatching();
    EXPECT_EQ(Selected(0, 0), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(Selected(0, 1).empty()) << "the walk ends";
    EXPECT_EQ(SelectedSegmentCount, 1) << "the current segment is counted";

    // The filled variant walks over markings without text: from 5 it takes 5 and 6 and stops at 7,
    // which is still filled.
    Marking(0, 0, 6).Filled = FlagFalse;
    Marking(0, 0, 5).Filled = FlagFalse;
    Click(0, 0, 5);
    HighlightEndlessLinesFilled();
    EXPECT_EQ(Selected(0, 0), (std::vector<int>{5, 6}));
}

TEST_F(RangeSelectionTest, AShiftClickTakesWhatLiesWhollyInsideTheAnchorRectangle) {
    Click(0, 0, 4);
    // Only the current marking moves; the anchor stays at entry 4, so the rectangle spans tags 0
    // to 2.
    CurrentMarking = 6;
    HighlightEndlessMouseDown();
    EXPECT_EQ(Selected(0, 0), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(CurrentMarking, 4) << "the current position goes back to the anchor";
    EXPECT_EQ(SelectedTagCount, 3);

    // Another number, an already selected marking, and (tag family) another segment do nothing.
    CurrentMarking = 1;
    HighlightEndlessMouseDown();
    CurrentMarking = 5;
    HighlightEndlessMouseDown();
    CurrentSegment = 1;
    CurrentMarking = 7;
    HighlightTagMouseDown();
    EXPECT_EQ(SelectedTagCount, 3);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

TEST_F(RangeSelectionTest, ADragAddsWhatItTouchesAndOneContainerMarkingIsOnTags) {
    Click(0, 0, 4);
    // Touches the right edge of entry 5 (tag 1: 11000 to 21000) and the left edge of entry 6.
    HighlightRect = {21000, 5000, 21000, 6000};
    HighlightEndlessMouseUp();
    EXPECT_EQ(Selected(0, 0), (std::vector<int>{4, 5, 6}));
    EXPECT_FALSE(SelectionOnTags);

    LabelRecord& container = CurrentBasePlateRecord().Segments[0].Labels[0];
    container.LabelType = "Container";
    container.HasLayout = FlagTrue;
    for (TagPosition& tag : container.TagPositions) {
        // Tags shrink to a width of 100 while the markings keep theirs, so the drag at 2000 to
        // 3000 meets a marking but no tag.
        tag.Right = tag.Left + 100;
    }
    ResetHighlighting();
    ASSERT_EQ(SelectedTagCount, 0);
    // No click has set an anchor since the reset, so it is set by hand. The range 4 to 7 limits
    // the drag to marking number 1, which leaves a single hit.
    SelectedLabelName = "E\\1";
    SelectionFirst = 4;
    SelectionLast = 7;
    AnchorSegment = 0;
    HighlightRect = {2000, 2000, 3000, 3000};
    HighlightTagMouseUp();
    EXPECT_EQ(SelectedTagCount, 1);
    EXPECT_TRUE(SelectionOnTags);
}

TEST_F(RangeSelectionTest, StripsTakeEveryLinearEntryAndPastesTheSizeOfTheCurrentOne) {
    for (LabelRecord& label : CurrentBasePlateRecord().Segments[0].Labels) {
        label.LabelType = "Strip";
    }
    // One unit wider is enough to make entry 3 a different size; the paste variant skips it and
    // goes on, while HighlightStripLines below takes it.
    Marking(0, 0, 3).Right += 1;
    Click(0, 0, 1);
    HighlightStripLinesForPaste();
    // Strips run through the entries in order, across marking numbers, so entry 1 is followed by 2
    // and then 4 to 7.
    EXPECT_EQ(Selected(0, 0), (std::vector<int>{1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(Selected(0, 1).size(), 8U);
    Click(0, 0, 2);
    HighlightStripLines();
    EXPECT_EQ(Selected(0, 0), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    CurrentBasePlateRecord().Segments[0].Labels[1].HasSeparators = FlagTrue;
    Click(0, 0, 2);
    HighlightStripLines();
    EXPECT_TRUE(Selected(0, 1).empty()) << "other separators, another group";
}

} // namespace
