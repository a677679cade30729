// The ten-step undo ring of the current project.

#include "model/UndoRedo.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "tests/model/ModelTestSupport.h"

namespace {

// Drives the undo ring through SaveUndoState, Undo and Redo, and reads the outcome from the global
// project state and from the captions and calls that neighbours has noted. Operation records the
// project first and changes it afterwards, so a recorded step holds the state before its change.
// The element name of the first segment serves as the marker that tells which state is live.
class UndoRedoTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddProjectWithPlate("Plotter A3", 1);
    }

    // One recorded operation: the project's first segment gets the element "Element <n>".
    void Operation(int n) {
        // Recording has to come before the change: Operation(1) keeps the still unnamed element,
        // and undoing it brings that back.
        UndoRedo::SaveUndoState("mnuUndoAddElement");
        CurrentBasePlateRecord().Segments[0].ElementName = "Element " + std::to_string(n);
        ASSERT_EQ(CheckProjectInvariants(), "");
    }

    std::string Element() const { return Projects[0].BasePlates[0].Segments[0].ElementName; }
};

TEST_F(UndoRedoTest, AnEmptyRingOffersNeitherUndoNorRedo) {
    EXPECT_EQ(neighbours->undoCaption, "Undo impossible");
    EXPECT_EQ(neighbours->redoCaption, "Redo impossible");
    EXPECT_EQ(UndoRedo::undoAvailable, FlagFalse);
    EXPECT_EQ(UndoRedo::redoAvailable, FlagFalse);
    const auto before = Projects[0];
    UndoRedo::Undo();
    UndoRedo::Redo();
    EXPECT_EQ(Projects[0], before);
}

TEST_F(UndoRedoTest, TenUndosRestoreTheStateBeforeTheFirstOperation) {
    for (int n = 1; n <= 10; ++n)
        Operation(n);
    EXPECT_EQ(neighbours->undoCaption, "Undo add element");
    for (int n = 10; n >= 1; --n) {
        EXPECT_EQ(UndoRedo::undoAvailable, FlagTrue);
        UndoRedo::Undo();
        // Undoing operation n leaves the name set by n - 1: the first pass, n = 10, gives "Element
        // 9", and the last, n = 1, the empty name.
        EXPECT_EQ(Element(), n == 1 ? "" : "Element " + std::to_string(n - 1));
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
    EXPECT_EQ(UndoRedo::undoAvailable, FlagFalse);
    EXPECT_EQ(neighbours->undoCaption, "Undo impossible");
    EXPECT_EQ(neighbours->redoCaption, "Redo add element");
}

TEST_F(UndoRedoTest, TheEleventhRecordingDropsTheOldestState) {
    for (int n = 1; n <= 11; ++n)
        Operation(n);
    // The ring now holds the states before operations 2 to 11, so ten undos end at "Element 1";
    // the unnamed state is gone, and one more undo changes nothing.
    for (int n = 0; n < 10; ++n)
        UndoRedo::Undo();
    EXPECT_EQ(Element(), "Element 1");
    EXPECT_EQ(UndoRedo::undoAvailable, FlagFalse);
    UndoRedo::Undo();
    EXPECT_EQ(Element(), "Element 1");
}

TEST_F(UndoRedoTest, UndoUndoRedoRedoComesBackToTheLiveState) {
    Operation(1);
    Operation(2);
    Operation(3);
    // "Element 3" was set after the last recording, so Undo itself has to keep the live state for
    // the second Redo to reach it.
    UndoRedo::Undo();
    UndoRedo::Undo();
    EXPECT_EQ(Element(), "Element 1");
    UndoRedo::Redo();
    EXPECT_EQ(Element(), "Element 2");
    EXPECT_EQ(UndoRedo::redoAvailable, FlagTrue);
    UndoRedo::Redo();
    EXPECT_EQ(Element(), "Element 3");
    EXPECT_EQ(UndoRedo::redoAvailable, FlagFalse);
    EXPECT_EQ(neighbours->redoCaption, "Redo impossible");
    EXPECT_EQ(UndoRedo::undoAvailable, FlagTrue);
    UndoRedo::Undo();
    EXPECT_EQ(Element(), "Element 2");
    EXPECT_EQ(CheckProjectInvariants(), "");
}

TEST_F(UndoRedoTest, RecordingAfterAnUndoEndsRedo) {
    Operation(1);
    Operation(2);
    UndoRedo::Undo();
    // The live name is "Element 1" here; recording it drops the redo step to "Element 2", so the
    // Redo below leaves "Element 3" in place.
    Operation(3);
    EXPECT_EQ(UndoRedo::redoAvailable, FlagFalse);
    EXPECT_EQ(neighbours->redoCaption, "Redo impossible");
    UndoRedo::Redo();
    EXPECT_EQ(Element(), "Element 3");
}

TEST_F(UndoRedoTest, UndoRestoresTheBasePlateOfTheStepAndResetsTheElement) {
    auto& project = Projects[0];
    project.BasePlates.push_back(project.BasePlates[0]);
    project.LastBasePlate = 1;
    CurrentBasePlate = 1;
    Operation(1);
    // Moves away from the recorded plate, so that the undo has to switch back to plate 1; the redo
    // then returns to plate 0, which was current when Undo was called.
    CurrentBasePlate = 0;
    CurrentSegment = 0;
    UndoRedo::Undo();
    EXPECT_EQ(CurrentBasePlate, 1);
    EXPECT_EQ(CurrentSegment, -1);
    UndoRedo::Redo();
    EXPECT_EQ(CurrentBasePlate, 0);
    EXPECT_TRUE(neighbours->Called("BuildTree"));
    EXPECT_TRUE(neighbours->Called("EnableMenuItems"));
}

TEST_F(UndoRedoTest, ASelectionIsNotBroughtBackByUndo) {
    auto& segment = CurrentBasePlateRecord().Segments[0];
    segment.ElementName = "Element";
    segment.Labels.resize(1);
    auto& label = segment.Labels[0];
    label.LabelName = "Label";
    label.LabelType = "Tag";
    label.Orientation = 1;
    label.HCount = 1;
    label.VCount = 1;
    label.TagPositions.resize(1);
    label.Markings.resize(1);
    label.HasMarkings = FlagTrue;
    label.Markings[0].Selected = FlagTrue;
    SelectedTagCount = 1;
    SelectedLabelName = "Label";

    UndoRedo::SaveUndoState("mnuUndoEditMarking");
    // The mark is already cleared in the stored snapshot, not only when it is restored.
    EXPECT_EQ(UndoRedo::projectUndo[0].Snapshot.BasePlates[0].Segments[0].Labels[0].Markings[0].Selected,
              FlagFalse);
    UndoRedo::Undo();
    EXPECT_EQ(Projects[0].BasePlates[0].Segments[0].Labels[0].Markings[0].Selected, FlagFalse);
    // The count is global and not part of the project record, so it has to drop along with the
    // marks.
    EXPECT_EQ(SelectedTagCount, 0);
}

TEST_F(UndoRedoTest, AMissingCaptionLeavesTheMenuTextButRecords) {
    // Caption and availability are independent: a key without a text leaves the old caption, yet
    // the step can be undone.
    UndoRedo::SaveUndoState("mnuUndoUnknown");
    EXPECT_EQ(neighbours->undoCaption, "Undo impossible");
    EXPECT_EQ(UndoRedo::undoAvailable, FlagTrue);
}

} // namespace
