// The new-marking command: which selection routine widens one selected tag, and the editor's options.

#include "model/ProjectInvariants.h"
#include "model/ProjectMarkings.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/CommandNeighbours.h"

#include <optional>

namespace {

using ModelNeighbours::SelectionRoutine;

// One row of the case table: the label to build, the argument and selection count for the command,
// and what the command should then do.
struct MarkingCase {
    const char* what;
    const char* labelType;
    bool hasLayout;
    bool all;
    bool filled;
    int32_t selectedTags;
    // Empty means that the command must leave the selection as it is, which the table expects when
    // the count is not exactly 1.
    std::optional<SelectionRoutine> routine;
    bool addOption;
};

class NewMarkingTest : public CommandTest, public ::testing::WithParamInterface<MarkingCase> {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // ModelTest::SetUp clears the captions, so extra ones go in after the base set-up.
        Captions.Add("mnuUndoNewMarking", "new marking");
        AddProjectWithPlate("Plotter A3", 1);
    }

    // Call it once per test: the current indices are all set to 0, which is the new label only
    // while it is the first one on the segment.
    void AddLabel(const MarkingCase& c) {
        auto& segment = CurrentBasePlateRecord().Segments[0];
        segment.ElementName = "Element";
        LabelRecord label;
        label.LabelName = "Label";
        label.LabelType = c.labelType;
        label.HasLayout = ToFlag(c.hasLayout);
        label.Orientation = 1;
        // Two across and one down make two tags, matching the two tag positions and two markings
        // below; the test checks the project invariants on this label.
        label.HCount = 2;
        label.VCount = 1;
        label.TagPositions.resize(2);
        label.HasMarkings = FlagTrue;
        label.Markings.resize(2);
        label.Markings[0].Filled = ToFlag(c.filled);
        label.Markings[0].Selected = FlagTrue;
        segment.Labels.push_back(label);
        CurrentSegment = 0;
        CurrentLabel = 0;
        CurrentTag = 0;
        CurrentMarking = 0;
        // The count comes from the case and not from the Selected flags. Marking 0 is flagged as
        // selected even where the count is 0 or 2, so those cases show that the count decides.
        SelectedTagCount = c.selectedTags;
    }
};

TEST_P(NewMarkingTest, WidensTheSelectionRecordsTheStepAndOpensTheEditor) {
    const auto& c = GetParam();
    AddLabel(c);
    project::NewMarking(ToFlag(c.all));
    EXPECT_EQ(CheckProjectInvariants(), "");
    if (c.routine)
        EXPECT_EQ(command->widened, std::vector{*c.routine});
    else
        EXPECT_TRUE(command->widened.empty());
    // Asserted rather than expected, because the next line indexes the undo list and needs a
    // recorded step.
    ASSERT_TRUE(UndoRedo::undoAvailable);
    EXPECT_EQ(UndoRedo::projectUndo[UndoRedo::projectUndoIndex].CaptionKey, "mnuUndoNewMarking");
    ASSERT_EQ(command->editors.size(), 1U);
    EXPECT_EQ(command->editors[0].AddOption, c.addOption);
    EXPECT_FALSE(command->editors[0].EditOption);
    EXPECT_TRUE(command->editors[0].VersalHeightsOption);
}

// The label picks the family: "Strip" gives the strip routines, a layout the tag routines,
// anything else the endless ones. The content picks the variant: a filled marking gives Matching
// and an empty one Filled, while all gives the plain routine, except that a layout label uses
// TagLinesFilled. With one tag selected and all off, an empty marking also turns on the add
// option; a filled one does so only on an "Endless" label.
INSTANTIATE_TEST_SUITE_P(
    Labels, NewMarkingTest,
    ::testing::Values(
        MarkingCase{"StripAll", "Strip", false, true, false, 1, SelectionRoutine::StripLines, false},
        MarkingCase{"StripFilled", "Strip", false, false, true, 1, SelectionRoutine::StripLinesMatching,
                    false},
        MarkingCase{"StripEmpty", "Strip", false, false, false, 1, SelectionRoutine::StripLinesFilled, true},
        MarkingCase{"LayoutAll", "Tag", true, true, true, 1, SelectionRoutine::TagLinesFilled, false},
        MarkingCase{"LayoutFilled", "Tag", true, false, true, 1, SelectionRoutine::TagLinesMatching, false},
        MarkingCase{"LayoutEmpty", "Tag", true, false, false, 1, SelectionRoutine::TagLinesFilled, true},
        MarkingCase{"TagAll", "Tag", false, true, false, 1, SelectionRoutine::EndlessLines, false},
        MarkingCase{"TagFilled", "Tag", false, false, true, 1, SelectionRoutine::EndlessLinesMatching, false},
        MarkingCase{"EndlessFilled", "Endless", false, false, true, 1, SelectionRoutine::EndlessLinesMatching,
                    true},
        MarkingCase{"TagEmpty", "Tag", false, false, false, 1, SelectionRoutine::EndlessLinesFilled, true},
        MarkingCase{"SeveralSelected", "Tag", false, false, false, 2, std::nullopt, false},
        MarkingCase{"NoneSelected", "Strip", false, true, false, 0, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.what); });

class NewMarkingWithoutLabelTest : public CommandTest {};

// The plate has one segment but no label, so the command has to return before it records an undo
// step, opens an editor or shows a message.
TEST_F(NewMarkingWithoutLabelTest, WithoutACurrentMarkingNothingHappens) {
    AddProjectWithPlate("Plotter A3", 1);
    project::NewMarking(FlagFalse);
    EXPECT_TRUE(command->editors.empty());
    EXPECT_FALSE(UndoRedo::undoAvailable);
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());
}

} // namespace
