// New, add, close and remove project; the save question; the no-project reset.

#include "model/ProjectLifecycle.h"
#include "model/DeviceTypes.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "tests/model/ModelTestSupport.h"

#include <filesystem>

namespace {

// Fixture for opening and closing projects. The functions under test leave part of the work to
// their caller: CloseCurrent adds what has to follow a close, and Add gives a new project its
// first base plate. Both check the invariants on the way.
class ProjectLifecycleTest : public ModelTest {
protected:
    // What the main window's close command does: close, then the next project or the empty state.
    bool CloseCurrent() {
        const bool closed = project::CloseProject();
        // A refused close must leave the current project as it is, so nothing is loaded or reset
        // then.
        if (closed) {
            if (Projects.empty())
                ModelNeighbours::Current().ResetView();
            else
                project::LoadProjectDevice(0);
        }
        EXPECT_EQ(CheckProjectInvariants(), "");
        return closed;
    }

    // A new project, and the base plate the new-base-plate command gives it.
    void Add() {
        project::AddProject(true);
        EXPECT_EQ(CheckProjectInvariants(), "");
        // Fetched after AddProject, since adding to the list can move the records.
        auto& record = CurrentProjectRecord();
        record.BasePlates.resize(1);
        record.BasePlates[0].Segments.resize(1);
        // LastBasePlate and CurrentBasePlate are indexes and are -1 in a new project, so they have
        // to be set along with the one plate added here.
        record.LastBasePlate = 0;
        CurrentBasePlate = 0;
    }
};

// Uses AddProject itself, because Add would give the project a plate and hide the empty state
// checked here.
TEST_F(ProjectLifecycleTest, ANewProjectIsEmptyAndNamedByTheRunningNumber) {
    DeviceState.CurrentDeviceType = "Plotter A3";
    project::AddProject(true);
    EXPECT_EQ(CheckProjectInvariants(), "");
    EXPECT_EQ(Projects[0].LastBasePlate, -1);
    EXPECT_TRUE(Projects[0].BasePlates.empty());
    EXPECT_EQ(CurrentBasePlate, -1);
    ASSERT_EQ(Projects.size(), 1U);
    const auto& record = Projects[0];
    EXPECT_EQ(record.FileName, "Project 1.mpr");
    EXPECT_EQ(record.DeviceType, "Plotter A3");
    EXPECT_EQ(record.Modified, FlagFalse);
    EXPECT_EQ(record.LastPicture, -1);
    EXPECT_EQ(CurrentProject, 0);
    EXPECT_EQ(neighbours->caption, "Norvane: Project 1.mpr");
    EXPECT_TRUE(neighbours->Called("ShowExplorer"));
    EXPECT_TRUE(neighbours->Called("AddProjectNode"));
}

// The number comes from a running counter and not from the count of open projects: after one of
// two is closed, the next is still "Project 3".
TEST_F(ProjectLifecycleTest, NumbersAreNotReusedWhileAProjectStaysOpen) {
    Add();
    Add();
    CurrentProject = 0;
    EXPECT_TRUE(CloseCurrent());
    Add();
    EXPECT_EQ(Projects.back().FileName, "Project 3.mpr");
}

// Closing the last project takes the empty branch of CloseCurrent. The counter is back at 0
// afterwards, so the next project is number 1 again.
TEST_F(ProjectLifecycleTest, AfterTheLastProjectIsClosedNumberingStartsAgain) {
    Add();
    EXPECT_TRUE(CloseCurrent());
    EXPECT_TRUE(Projects.empty());
    EXPECT_EQ(LastProject, -1);
    EXPECT_EQ(CurrentProject, -1);
    EXPECT_EQ(ProjectNumber, 0);
    Add();
    EXPECT_EQ(Projects.back().FileName, "Project 1.mpr");
}

// The third project moves from index 2 to 1 and LastProject drops from 2 to 1. The first becomes
// current because CloseCurrent loads project 0 after a close.
TEST_F(ProjectLifecycleTest, ClosingTheSecondOfThreeMovesTheThirdUpAndMakesTheFirstCurrent) {
    Add();
    Add();
    Add();
    CurrentProject = 1;
    EXPECT_TRUE(CloseCurrent());
    ASSERT_EQ(Projects.size(), 2U);
    EXPECT_EQ(LastProject, 1);
    EXPECT_EQ(CurrentProject, 0);
    EXPECT_EQ(Projects[0].FileName, "Project 1.mpr");
    EXPECT_EQ(Projects[1].FileName, "Project 3.mpr");
    EXPECT_TRUE(neighbours->Called("RemoveProjectNode true"));
}

// One answer to the save question and its outcome. An empty saveCall means that no save may be
// requested. With IdYes, closed depends on whether the save really cleared Modified.
struct SaveCase {
    std::string fileName;
    int32_t answer;
    bool saves; // the scripted save clears Modified
    bool closed;
    std::string saveCall;
};

class SaveQuestionTest : public ProjectLifecycleTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveQuestionTest, AModifiedProjectIsClosedAfterTheAnswer) {
    const auto& c = GetParam();
    Add();
    Projects[0].Modified = FlagTrue;
    Projects[0].FileName = c.fileName;
    dialogs->messageBox->Then(c.answer);
    // Stands in for the save. When it leaves Modified set, as after a save that was not completed,
    // CloseProject has to give up and keep the project open. It must be in place before the call.
    neighbours->onSave = [&](bool) {
        if (c.saves)
            Projects[0].Modified = FlagFalse;
    };

    EXPECT_EQ(project::CloseProject(), c.closed);
    ASSERT_EQ(BoxTexts().size(), 1U);
    // The question names the project as the tree does: its file name without folder and extension.
    EXPECT_EQ(BoxTexts()[0], "Save changes to " + std::filesystem::path(c.fileName).stem().string() + "?");
    EXPECT_EQ(dialogs->messageBox->Asked()[0].style, Messages::MbYesNoCancel + Messages::MbIconQuestion);
    EXPECT_EQ(Projects.empty(), c.closed);
    // Both forms are checked in each case, so a plain save where a name should be asked for fails
    // as well, and so does a save after No or Cancel.
    EXPECT_EQ(neighbours->Called("SaveProject as"), c.saveCall == "SaveProject as");
    EXPECT_EQ(neighbours->Called("SaveProject"), c.saveCall == "SaveProject");
}

// A file name without a folder has not been saved yet and leads to "save as"; one with a folder is
// saved in place. No closes without saving, and Cancel keeps the project.
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestionTest,
    ::testing::Values(SaveCase{"Project 1.mpr", Messages::IdYes, true, true, "SaveProject as"},
                      SaveCase{"/home/user/Projects/Plate.mpr", Messages::IdYes, true, true, "SaveProject"},
                      SaveCase{"/home/user/Projects/Plate.mpr", Messages::IdYes, false, false, "SaveProject"},
                      SaveCase{"Project 1.mpr", Messages::IdNo, false, true, ""},
                      SaveCase{"Project 1.mpr", Messages::IdCancel, false, false, ""}));

TEST_F(ProjectLifecycleTest, AnUnmodifiedProjectClosesWithoutAQuestion) {
    Add();
    EXPECT_TRUE(project::CloseProject());
    EXPECT_TRUE(BoxTexts().empty());
    // No project is left, so a further close has nothing to do and reports false.
    EXPECT_FALSE(project::CloseProject());
}

// With a single device type there is nothing to choose, so the devices dialog is skipped. Adding
// the base plate marks the project as modified.
TEST_F(ProjectLifecycleTest, NewProjectKeepsTheProjectWhenABasePlateWasAdded) {
    DeviceTypeListForTest({"Plotter A3"});
    neighbours->newBasePlateResult = true;
    project::NewProject(false);
    ASSERT_EQ(Projects.size(), 1U);
    EXPECT_EQ(Projects[0].DeviceType, "Plotter A3");
    EXPECT_EQ(Projects[0].Modified, FlagTrue);
    EXPECT_TRUE(neighbours->Called("NewBasePlate"));
    EXPECT_FALSE(neighbours->Called("DevicesDialog"));
    EXPECT_TRUE(neighbours->Called("EnableMenuItems"));
}

// When no base plate is added, the project just created is removed again without a save question,
// and its number is given back.
TEST_F(ProjectLifecycleTest, NewProjectWithoutABasePlateLeavesNoProject) {
    DeviceTypeListForTest({"Plotter A3"});
    neighbours->newBasePlateResult = false;
    project::NewProject(false);
    EXPECT_TRUE(Projects.empty());
    EXPECT_EQ(LastProject, -1);
    EXPECT_EQ(ProjectNumber, 0);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// By the time the base plate is declined, the new project's device is current. Going back must
// restore the device type and also the work area that belongs to the earlier project.
TEST_F(ProjectLifecycleTest, NewProjectWithoutABasePlateGoesBackToTheProjectBefore) {
    DeviceTypeListForTest({"Plotter A3", "Engraver E2"});
    Add();
    Projects[0].DeviceType = "Engraver E2";
    neighbours->deviceDialogResult = true;
    DeviceState.CurrentDeviceType = "Plotter A3";
    project::NewProject(true);
    ASSERT_EQ(Projects.size(), 1U);
    EXPECT_EQ(CurrentProject, 0);
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Engraver E2");
    EXPECT_EQ(DeviceState.WorkAreaWidth, 938000);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The device is asked for before anything is created, so declining leaves no project to remove and
// the base plate step is not reached. The menu is still refreshed.
TEST_F(ProjectLifecycleTest, NewProjectCreatesNothingWhenNoDeviceIsChosen) {
    DeviceTypeListForTest({"Plotter A3", "Engraver E2"});
    neighbours->deviceDialogResult = false;
    project::NewProject(true);
    EXPECT_TRUE(Projects.empty());
    EXPECT_TRUE(neighbours->Called("DevicesDialog"));
    EXPECT_FALSE(neighbours->Called("NewBasePlate"));
    EXPECT_TRUE(neighbours->Called("EnableMenuItems"));
}

TEST_F(ProjectLifecycleTest, LoadProjectDeviceMakesTheProjectsDeviceCurrentAndEmptiesTheRing) {
    Add();
    Projects[0].DeviceType = "Printer Slate Wren";
    // Puts a step into the ring first; without it the check for an empty ring would pass even if
    // nothing was cleared.
    UndoRedo::SaveUndoState("mnuUndoAddElement");
    // With -1 no other project is selected, and the one already current is loaded.
    project::LoadProjectDevice(-1);
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Printer Slate Wren");
    EXPECT_EQ(DeviceState.WorkAreaWidth, 310091);
    EXPECT_EQ(DeviceState.WorkAreaHeight, 270933);
    EXPECT_EQ(UndoRedo::undoAvailable, FlagFalse);
    EXPECT_EQ(neighbours->caption, "Norvane: Project 1.mpr");
    EXPECT_TRUE(neighbours->Called("LoadPictures"));
    EXPECT_TRUE(neighbours->Called("ResetToolbar"));
}

} // namespace
