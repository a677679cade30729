/*
 * Checks how markings become selected and which global selection state follows from it. A test
 * points the current segment, label and marking at an entry, calls a highlighting function, then
 * compares the Selected flags in the project with the globals derived from them, such as the
 * count, range, anchor and kind flags. Flags and globals are separate state that must change
 * together, so several tests look at both or run the project's invariant check. Later tests cover
 * selecting all, selecting by rectangle, advancing the selection and counting entries over
 * following plates.
 */
#include "tests/view/ViewTestSupport.h"

#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

namespace {

using namespace Highlighting;

// Entries run by number first and by tag second: entry = number * 3 + tag. Entry 4 is therefore
// number 1 on tag 1, and entry 2 is number 0 on tag 2.
class HighlightingTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Three segments of one label of three tags, two marking numbers: entries 0-2 number 0, 3-5 number 1.
        UseMarkingPlate(3, 100000, 1, 3);
    }
    // Sets the globals that Highlight works from. The indexes are not checked here, which lets a
    // test pass one that is out of range.
    void SetCurrent(int32_t segment, int32_t label, int32_t marking) {
        CurrentSegment = segment;
        CurrentLabel = label;
        CurrentMarking = marking;
    }
    // Looks the record up anew on each call, so it stays usable after the vector of plates has
    // grown. A bad index throws through at().
    MarkingRecord& Marking(int32_t segment, int32_t entry, int32_t label = 0) {
        return CurrentBasePlateRecord().Segments.at(segment).Labels.at(label).Markings.at(entry);
    }
    // Counts the flags themselves on the current plate, independently of SelectedTagCount. Radial
    // markings are not included.
    int SelectedCount() {
        int count = 0;
        for (const SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
            for (const LabelRecord& label : segment.Labels) {
                for (const MarkingRecord& marking : label.Markings) {
                    // Comparing with FlagFalse adds exactly 1 for each set flag, whatever number
                    // stands for true.
                    count += marking.Selected != FlagFalse;
                }
            }
        }
        return count;
    }
};

TEST_F(HighlightingTest, AResetOfAnEmptySelectionChangesNothing) {
    // The flag is set by hand, so SelectedTagCount does not know of it. The reset goes by the
    // count and leaves both the flag and SelectionFirst alone.
    Marking(0, 1).Selected = FlagTrue;
    SelectionFirst = 7;
    ResetHighlighting();
    EXPECT_EQ(Marking(0, 1).Selected, FlagTrue);
    EXPECT_EQ(SelectionFirst, 7);
}

TEST_F(HighlightingTest, HighlightDescribesTheMarkingAddedLast) {
    SetCurrent(0, 0, 4);
    // A value other than 0, so that the return to 0 checked below is visible.
    CurrentLine = 3;
    Highlight(true);
    EXPECT_EQ(SelectedTagCount, 1);
    EXPECT_EQ(Marking(0, 4).Selected, FlagTrue);
    // Entry 4 belongs to number 1, whose entries are 3 to 5; the range covers the whole number,
    // not just the selected entry.
    EXPECT_EQ(SelectionFirst, 3);
    EXPECT_EQ(SelectionLast, 5);
    EXPECT_EQ(SelectedMarkingNo, 1);
    EXPECT_EQ(SelectedLabelName, "E\\1");
    EXPECT_EQ(SelectedElementName, "E");
    EXPECT_EQ(AnchorMarking, 4);
    EXPECT_EQ(CurrentLine, 0);
    EXPECT_TRUE(SelectionInsertable);
    EXPECT_FALSE(SelectionEditable) << "no text";
    EXPECT_TRUE(SelectionOnTags) << "a 10 mm tag";

    // Entry 5 is filled where entry 4 was empty, so SelectionEditable turns true with the marking
    // added last. Both share number 1 in one label, which keeps the selection insertable.
    Marking(0, 5).Filled = FlagTrue;
    SetCurrent(0, 0, 5);
    Highlight(false);
    EXPECT_EQ(SelectedTagCount, 2);
    EXPECT_TRUE(SelectionInsertable);
    EXPECT_TRUE(SelectionEditable);
    EXPECT_FALSE(SelectionOnTags);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The argument tells the two clicks apart: true is the plain click, false the one with Ctrl.
TEST_F(HighlightingTest, AClickOnASelectedMarkingEmptiesTheSelectionAndACtrlClickChangesNothing) {
    SetCurrent(0, 0, 1);
    Highlight(true);
    Highlight(false);
    EXPECT_EQ(SelectedTagCount, 1);
    EXPECT_EQ(Marking(0, 1).Selected, FlagTrue);
    Highlight(true);
    EXPECT_EQ(SelectedTagCount, 0);
    EXPECT_EQ(Marking(0, 1).Selected, FlagFalse);
    EXPECT_EQ(SelectionFirst, -1);
    EXPECT_EQ(AnchorSegment, -1);
}

// One side of 2600 micrometres is enough for a "Tag" or "Endless" label: 2600 x 100 passes while
// 2599 x 2599 does not. Both container types pass at any size tried here, and "Strip" and
// "Alternate" fail even at 9000 x 9000.
TEST_F(HighlightingTest, TagLikeLabelsByTypeAndSize) {
    const struct {
        const char* type;
        int32_t width, height;
        bool onTags;
    } cases[] = {{"Tag", 2599, 2599, false},         {"Tag", 2600, 100, true},
                 {"Endless", 100, 2600, true},       {"Container", 100, 100, true},
                 {"EndlessContainer", 10, 10, true}, {"Strip", 9000, 9000, false},
                 {"Alternate", 9000, 9000, false}};
    for (const auto& c : cases) {
        LabelRecord& label = CurrentBasePlateRecord().Segments[0].Labels[0];
        label.LabelType = c.type;
        label.TagPositions[0].Right = label.TagPositions[0].Left + c.width;
        label.TagPositions[0].Bottom = label.TagPositions[0].Top + c.height;
        SetCurrent(0, 0, 0);
        Highlight(true);
        EXPECT_EQ(SelectionOnTags, c.onTags) << c.type << " " << c.width << "x" << c.height;
        EXPECT_EQ(SelectionOnStrip, std::string(c.type) == "Strip");
        // Every case uses the same marking, so it is clicked again to empty the selection;
        // otherwise the next case's click would deselect it instead of selecting it.
        Highlight(true);
    }
}

TEST_F(HighlightingTest, TheSameNumberInAnotherSegmentIsInsertableUnlessALabelHasItsOwnLayout) {
    for (const Flag layout : {FlagFalse, FlagTrue}) {
        CurrentBasePlateRecord().Segments[1].Labels[0].HasLayout = layout;
        SetCurrent(0, 0, 1);
        Highlight(true);
        // Entry 2 is number 0, like entry 1 chosen in segment 0, so only the layout flag of
        // segment 1's label decides the result.
        SetCurrent(1, 0, 2);
        Highlight(false);
        EXPECT_EQ(SelectionInsertable, layout == FlagFalse);
        // Another number is never insertable.
        SetCurrent(2, 0, 4);
        Highlight(false);
        EXPECT_FALSE(SelectionInsertable);
        EXPECT_EQ(SelectedTagCount, 3);
        Highlight(true);
        Highlight(true);
    }
}

TEST_F(HighlightingTest, PicturesCountOnLinearMarkingsOnly) {
    Marking(0, 0).HasPicture = FlagTrue;
    SetCurrent(0, 0, 0);
    Highlight(true);
    EXPECT_TRUE(SelectionHasPicture);
    ResetHighlighting();

    LabelRecord& label = CurrentBasePlateRecord().Segments[0].Labels[0];
    label.HasRadialMarkings = FlagTrue;
    // Gives the label as many radial entries as linear ones, so index 0 is valid in both lists and
    // the mode alone decides which is selected. The linear entry keeps its picture, yet it no
    // longer counts.
    label.RadialMarkings.resize(6);
    RadialMarkingMode = FlagTrue;
    SetCurrent(0, 0, 0);
    Highlight(true);
    EXPECT_FALSE(SelectionHasPicture);
    EXPECT_EQ(label.RadialMarkings[0].Selected, FlagTrue);
    EXPECT_EQ(Marking(0, 0).Selected, FlagFalse);
}

// One entry of number 1 is filled in each segment. Those in segments 0 and 1 have two lines like
// the selected one and are taken; the one in segment 2 has three and is left out, which gives two
// tags in two segments.
TEST_F(HighlightingTest, HighlightAllLeavesOutFilledMarkingsOfAnotherShape) {
    for (int s = 0; s < 3; ++s) {
        for (int e = 3; e < 6; ++e) {
            Marking(s, e).Format.LineCount = 2;
        }
    }
    Marking(0, 3).Filled = FlagTrue;
    Marking(1, 4).Filled = FlagTrue;
    Marking(2, 5).Filled = FlagTrue;
    Marking(2, 5).Format.LineCount = 3;
    SetCurrent(0, 0, 3);
    Highlight(true);
    EXPECT_FALSE(HighlightAll());
    EXPECT_EQ(SelectedTagCount, 2);
    EXPECT_EQ(Marking(1, 4).Selected, FlagTrue);
    EXPECT_EQ(Marking(2, 5).Selected, FlagFalse);
    EXPECT_EQ(Marking(1, 3).Selected, FlagFalse) << "empty markings are never selected";
    EXPECT_EQ(HighlightAllPlates, FlagTrue);
    EXPECT_EQ(SelectedSegmentCount, 2);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// Edges count as touching: tag 1 ends at 21000, exactly where the rectangle begins. Entries 1 and
// 4 lie on that tag, 2 and 5 on tag 2, hence four. Such a selection has no anchor, and the flags
// describing its kind stay false.
TEST_F(HighlightingTest, ARectangleSelectsWhatItTouchesWithoutKindFlags) {
    // Tag 1 of segment 0 spans 11000 to 21000; the rectangle touches its left edge only.
    HighlightRect = {21000, 5000, 30000, 6000};
    SetCurrent(0, 0, 0);
    HighlightByRectangle();
    EXPECT_EQ(SelectedTagCount, 4) << "entries 1 and 2 of both numbers";
    EXPECT_EQ(Marking(0, 1).Selected, FlagTrue);
    EXPECT_EQ(Marking(0, 0).Selected, FlagFalse);
    EXPECT_FALSE(SelectionInsertable);
    EXPECT_FALSE(SelectionOnTags);
    EXPECT_EQ(AnchorMarking, -1);
    EXPECT_EQ(SelectedSegmentCount, 1);
}

// The tag is the entry modulo 3: entry 4 marks tag 1 as selected and entry 3 marks tag 0 as
// filled. A picture counts as filling too, as entry 2 shows on tag 2.
TEST_F(HighlightingTest, TagFlagsFoldEveryNumberOntoItsTag) {
    Marking(0, 4).Selected = FlagTrue;
    Marking(0, 3).Filled = FlagTrue;
    Marking(0, 2).HasPicture = FlagTrue;
    SetTagHighlights();
    const auto& tags = CurrentBasePlateRecord().Segments[0].Labels[0].TagPositions;
    EXPECT_EQ(tags[0].Filled, FlagTrue);
    EXPECT_EQ(tags[0].Selected, FlagFalse);
    EXPECT_EQ(tags[1].Selected, FlagTrue);
    EXPECT_EQ(tags[2].Filled, FlagTrue);
    SetTagHighlightsOff();
    EXPECT_EQ(tags[1].Selected, FlagFalse);
    EXPECT_EQ(tags[0].Filled, FlagFalse);
}

TEST_F(HighlightingTest, AdvanceHighlightOnStripsAndEndlessLabels) {
    LabelRecord& label = CurrentBasePlateRecord().Segments[0].Labels[0];
    label.LabelType = "Strip";
    SetCurrent(0, 0, 0);
    Highlight(true);
    // A start value no result would have, to show that next is written even though the call
    // returns false.
    int32_t next = -5;
    EXPECT_FALSE(AdvanceHighlight(next));
    EXPECT_EQ(next, 3);
    ResetHighlighting();

    label.LabelType = "Endless";
    // Entry 3 is the first of the range 3 to 5, so neither 4 nor 5 is selected and the advance is
    // refused. Entry 1 below is the last but one of 0 to 2, so the advance adds entry 2.
    SetCurrent(0, 0, 3);
    Highlight(true);
    EXPECT_FALSE(AdvanceHighlight(next)) << "neither of the range's last two entries selected";
    surface.ClearLog();
    SetCurrent(0, 0, 1);
    Highlight(true);
    EXPECT_TRUE(AdvanceHighlight(next));
    EXPECT_EQ(Marking(0, 2).Selected, FlagTrue);
    EXPECT_EQ(SelectedTagCount, 2);
    // ClearLog empties the surface's log, not this counter, so the Highlight calls and refused
    // advances before it reported no change either. With the last entry already selected, the next
    // advance succeeds without another redraw.
    EXPECT_EQ(host.surfaceChanges, 1) << "one redraw";
    EXPECT_TRUE(AdvanceHighlight(next)) << "the last one selected";
    EXPECT_EQ(host.surfaceChanges, 1);
}

TEST_F(HighlightingTest, AdvanceHighlightWalksTheSegmentsDownToTheCurrentOne) {
    // A segment without an element name does not end the walk, and next becomes its index, 2. Once
    // segment 1 carries another name the result is false, although segment 2 is still unnamed.
    CurrentBasePlateRecord().Segments[2].ElementName.clear();
    SetCurrent(0, 0, 5);
    Highlight(true);
    int32_t next = 0;
    EXPECT_TRUE(AdvanceHighlight(next));
    EXPECT_EQ(next, 2);
    CurrentBasePlateRecord().Segments[1].ElementName = "Other";
    EXPECT_FALSE(AdvanceHighlight(next));
}

TEST_F(HighlightingTest, CountHighlightedLinesStopsAtAFilledEntryOnAFollowingPlate) {
    ProjectRecord& project = CurrentProjectRecord();
    // The plate is copied before anything is selected or filled, so the second plate starts with
    // clear flags.
    project.BasePlates.push_back(project.BasePlates[0]);
    project.LastBasePlate = 1;
    SetCurrent(0, 0, 3);
    Highlight(true);
    int32_t lastBasePlate = 9, freeSegment = 7;
    EXPECT_TRUE(CountHighlightedLines(lastBasePlate, freeSegment));
    EXPECT_EQ(lastBasePlate, 1);
    // The 9 equals three segments with three entries of number 1 each on the second plate.
    EXPECT_EQ(SelectionCursor, 1 + 9);

    project.BasePlates[1].Segments[2].Labels[0].Markings[4].Filled = FlagTrue;
    // Both outputs get values that cannot be results here, to show that a false return leaves them
    // untouched.
    lastBasePlate = 9, freeSegment = 7;
    EXPECT_FALSE(CountHighlightedLines(lastBasePlate, freeSegment));
    EXPECT_EQ(lastBasePlate, 9);
    EXPECT_EQ(freeSegment, 7);
}

TEST_F(HighlightingTest, SegmentFlagsAndTheCountGoTogether) {
    SetCurrent(1, 0, 0);
    SetSegmentHighlight();
    // Repeated on purpose: a segment already flagged must not be counted twice.
    SetSegmentHighlight();
    EXPECT_EQ(SelectedSegmentCount, 1);
    Highlight(true);
    Visu::ClearHighlighting(true);
    EXPECT_EQ(SelectedSegmentCount, 0);
    EXPECT_EQ(CurrentBasePlateRecord().Segments[1].Selected, FlagFalse);
    EXPECT_EQ(SelectedTagCount, 0);
    // The whole log is compared, so the toolbar was disabled exactly once.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"DisableToolbar"}));
    EXPECT_EQ(SelectedCount(), 0);
}

TEST_F(HighlightingTest, ACurrentIndexBeyondItsArrayIsRaised) {
    SetCurrent(0, 0, 99);
    EXPECT_ANY_THROW(Highlight(true));
    SetCurrent(0, 5, 0);
    EXPECT_ANY_THROW(Highlight(true));
    // Only the negative index is tied to AppError; for indexes past the end any exception will do.
    SetCurrent(0, 0, -1);
    EXPECT_THROW(Highlight(true), AppError);
}

TEST_F(HighlightingTest, DesignerHighlightsOfTheCurrentSegment) {
    SetCurrent(0, 0, 0);
    ShowLabelHighlight(0);
    EXPECT_EQ(CurrentSegmentRecord().Labels[0].DesignerHighlight, FlagTrue);
    ShowLabelHighlightOff();
    EXPECT_EQ(CurrentSegmentRecord().Labels[0].DesignerHighlight, FlagFalse);
    // The index is a label of the current segment, which has just one, so 4 is out of range.
    EXPECT_ANY_THROW(ShowLabelHighlight(4));
}

} // namespace
