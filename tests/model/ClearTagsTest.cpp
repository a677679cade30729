// Clearing markings, emptying strips, and inserting and deleting tags in a run of texts.

#include "model/ProjectClear.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "model/ProjectTags.h"
#include "model/UndoRedo.h"
#include "tests/model/ClipboardTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// In the text lists, an empty string stands for a marking that stays unfilled, not for one filled
// with an empty text.
class ClearTagsTest : public ClipboardTest {
protected:
    // Gives the label a single field, so text t lands in the marking of tag t. There must not be
    // more texts than tags, because the marking is indexed without a check. The returned reference
    // points into the segment's label list, and adding another label to the same segment can
    // invalidate it.
    LabelRecord& LabelWithTexts(int32_t segment, int32_t tags, const Lines& texts) {
        auto& label = AddLabel(segment, "Tag", tags, 1);
        for (size_t t = 0; t < texts.size(); ++t) {
            if (!texts[t].empty())
                Fill(label.Markings[t], texts[t]);
        }
        return label;
    }
};

TEST_F(ClearTagsTest, ClearAllOfATagClearsItsEntryInEveryFieldAndReleasesPictures) {
    // 10 tags with 3 fields give 30 markings, stored field by field, so entries 3, 13 and 23
    // belong to one tag.
    auto& label = AddLabel(0, "Tag", 10, 3);
    for (auto& marking : label.Markings) {
        Fill(marking, "x");
        marking.HasPicture = FlagTrue;
        marking.Picture.PictureIndex = 4;
    }
    // Entry 13 is tag 3 in the second field. Starting there shows that the fields before and after
    // it are cleared too.
    CurrentMarking = 13;
    project::RemoveAll();
    for (size_t i = 0; i < label.Markings.size(); ++i) {
        const bool cleared = i % 10 == 3;
        EXPECT_EQ(label.Markings[i].Filled, ToFlag(!cleared)) << i;
        EXPECT_EQ(label.Markings[i].HasPicture, ToFlag(!cleared)) << i;
    }
    EXPECT_EQ(CheckProjectInvariants(), "");
}

TEST_F(ClearTagsTest, OneSelectedTagIsClearedAlwaysSeveralOnlyWhereFilled) {
    auto& label = LabelWithTexts(0, 3, {"", "B", "C"});
    // The text is written without Filled, so the entry counts as unfilled although it has
    // something to clear.
    label.Markings[0].Lines[0] = "stale";
    label.Markings[0].HasPicture = FlagTrue;
    Select(0, 0, 0, 0);
    project::RemoveMarkingData();
    EXPECT_EQ(label.Markings[0].Lines[0], "");
    // Clearing a single tag empties its text but leaves its picture.
    EXPECT_EQ(label.Markings[0].HasPicture, FlagTrue);

    // The same stale text now survives, because with several tags selected the unfilled entry 0 is
    // passed over while "B" and "C" go.
    label.Markings[0].Lines[0] = "stale";
    Select(0, 0, 0, 2);
    project::RemoveMarkingData();
    EXPECT_EQ(FirstLines(0, 0), (Lines{"stale", "", ""}));
    // A cleared entry loses its format as well: Fill had given it one line and the font ISO_3098.
    EXPECT_EQ(label.Markings[1].Format.LineCount, 0);
    EXPECT_EQ(label.Markings[1].Format.CharSet, 1);
    EXPECT_TRUE(label.Markings[1].Format.FontName.empty());
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// One run of tags before and after a shift at entry current. With changed false the run must stay
// as it was and no undo step may appear; boxes holds the expected message keys, since the set-up
// makes each key its own text.
struct ShiftCase {
    const char* what;
    bool insert;
    Lines before;
    int32_t current;
    Lines after;
    bool changed;
    std::vector<std::string> boxes;
};

class ShiftTagsTest : public ClearTagsTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTagsTest, TextsMoveAlongTheRun) {
    const auto& c = GetParam();
    LabelWithTexts(0, static_cast<int32_t>(c.before.size()), c.before);
    Select(0, 0, 0, static_cast<int32_t>(c.before.size()) - 1);
    // AddLabel has left entry 0 current, so the position of the case is set after the label is
    // built.
    CurrentMarking = c.current;
    if (c.insert)
        project::ShiftTags();
    else
        project::DeleteTag();
    EXPECT_EQ(FirstLines(0, 0), c.after);
    // A shift that moves nothing must not leave a step that the user could undo without effect.
    EXPECT_EQ(UndoSteps(), c.changed ? 1 : 0);
    if (c.changed) {
        EXPECT_EQ(NewestUndoKey(), c.insert ? "mnuUndoInsertTag" : "mnuUndoDeleteTag");
    }
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// Inserting at entry 1 of 1, 2, 3, 4 and two empty entries pushes 2, 3 and 4 one place on and uses
// up one empty entry. A full run has no room, so it stays and msg081 is shown, while deleting from
// it frees the last entry. On the empty end both commands do nothing and show no message.
INSTANTIATE_TEST_SUITE_P(
    Runs, ShiftTagsTest,
    ::testing::Values(
        ShiftCase{"Insert", true, {"1", "2", "3", "4", "", ""}, 1, {"1", "", "2", "3", "4", ""}, true, {}},
        ShiftCase{"Delete", false, {"1", "2", "3", "4", "", ""}, 1, {"1", "3", "4", "", "", ""}, true, {}},
        ShiftCase{"InsertIntoFullRun", true, {"1", "2", "3"}, 0, {"1", "2", "3"}, false, {"msg081"}},
        ShiftCase{"DeleteInFullRun", false, {"1", "2", "3"}, 0, {"2", "3", ""}, true, {}},
        ShiftCase{"DeleteOnEmptyEnd", false, {"1", "", ""}, 1, {"1", "", ""}, false, {}},
        ShiftCase{"InsertOnEmptyEnd", true, {"1", "", ""}, 1, {"1", "", ""}, false, {}}),
    [](const auto& info) { return info.param.what; });

TEST_F(ClearTagsTest, RunCrossesSegmentsOfTheSameElementOnly) {
    LabelWithTexts(0, 2, {"1", "2"});
    LabelWithTexts(1, 2, {"3", ""});
    // Named before its label is added, because AddLabel gives the name "Element" to a segment
    // without one, and the segment would then join the run.
    auto& other = CurrentBasePlateRecord().Segments[2];
    other.ElementName = "Other";
    LabelWithTexts(2, 2, {"5", ""});
    Select(0, 0, 0, 1);
    // Adding the labels left segment 2 current, so the position goes back to the start of the run.
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    // Deleting "1" draws "3" across the segment boundary, although only segment 0 is selected.
    project::DeleteTag();
    EXPECT_EQ(FirstLines(0, 0), (Lines{"2", "3"}));
    EXPECT_EQ(FirstLines(1, 0), (Lines{"", ""}));
    EXPECT_EQ(FirstLines(2, 0), (Lines{"5", ""}));

    // Two insertions at the first entry turn 2, 3 and two empty entries into two empty entries, 2,
    // 3. The run is then exactly full.
    project::ShiftTags();
    project::ShiftTags();
    EXPECT_EQ(FirstLines(0, 0), (Lines{"", ""}));
    EXPECT_EQ(FirstLines(1, 0), (Lines{"2", "3"}));
    EXPECT_EQ(FirstLines(2, 0), (Lines{"5", ""}));
    EXPECT_EQ(CheckProjectInvariants(), "");
}

TEST_F(ClearTagsTest, PictureMovesWithItsTextAndLinesBeyondTheCountStay) {
    auto& label = LabelWithTexts(0, 3, {"1", "", ""});
    label.Markings[0].HasPicture = FlagTrue;
    label.Markings[0].Picture.PictureIndex = 7;
    label.Markings[1].Lines[3] = "kept";
    Select(0, 0, 0, 2);
    project::ShiftTags();
    EXPECT_EQ(label.Markings[1].Lines[0], "1");
    EXPECT_EQ(label.Markings[1].Lines[3], "kept");
    EXPECT_EQ(label.Markings[1].Picture.PictureIndex, 7);
    EXPECT_EQ(label.Markings[0].HasPicture, FlagFalse);
    EXPECT_EQ(label.Markings[0].Picture.PictureIndex, -1);
}

TEST_F(ClearTagsTest, EmptiedStripHasDefaultMarkingsAndUndoRestoresIt) {
    auto& strip = AddLabel(0, "Strip", 4, 2);
    strip.HasShapes = FlagTrue;
    strip.Shapes.resize(4);
    Fill(strip.Markings[5], "x");
    // A copy, not a reference, since the strip itself is about to be changed.
    const LabelRecord before = strip;
    project::RemoveStrip();
    const auto& emptied = CurrentBasePlateRecord().Segments[0].Labels[0];
    // The 4 tags had 8 markings in 2 fields; one marking per tag remains.
    EXPECT_EQ(emptied.Markings.size(), 4U);
    EXPECT_EQ(emptied.HasShapes, FlagFalse);
    EXPECT_TRUE(emptied.Shapes.empty());
    EXPECT_EQ(CheckProjectInvariants(), "");
    UndoRedo::Undo();
    // Comparing whole records also covers the shapes, the second field and the text in entry 5.
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Labels[0], before);
}

} // namespace
