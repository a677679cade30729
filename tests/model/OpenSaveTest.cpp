// Opening and saving project files through the file dialogs and the reader and writer services.

#include "model/DeviceTypes.h"
#include "model/ProjectBeingRead.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/CommandNeighbours.h"
#include "tests/model/DataFileMaker.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test works in a temporary folder of its own. A project file here is plain text whose first
// line is the device type, which is all that the substitute reader takes from it.
class OpenSaveTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        folder = DataFileMaker::MakeTemporaryFolder();
        // With no remembered project path, the open dialog is expected to start in the Projects
        // folder below this one.
        UserDataFolder = folder.string();
        fs::create_directories(folder / "Projects");
        // ModelTest::SetUp empties the list, so this comes after the base set-up. Any other type,
        // such as "Engraver E2" below, then counts as not in use.
        DeviceTypeListForTest({"Plotter A3"});
        MessageTexts.Add("msg141", "* is open already");
        Others.Add("cdgOpenProject", "Open project");
        Others.Add("cdgSaveProject", "Save project");
        AppTitle = "Norvane";
        // The reader makes a project of the device type the file holds.
        command->reader = [](const std::string& path) {
            std::ifstream in(path);
            auto& record = ProjectBeingRead();
            std::getline(in, record.DeviceType);
            record.FileName = path;
            // Set on purpose, so that a test finding the flag cleared proves that opening did it.
            record.Modified = FlagTrue;
            record.BasePlates.resize(1);
            record.BasePlates[0].Segments.resize(1);
            record.LastBasePlate = 0;
            // A last line without a line break ends at end of file and still counts as read. A
            // file that cannot be opened sets neither state, so the reader reports failure.
            return in.good() || in.eof();
        };
    }
    void TearDown() override {
        CommandTest::TearDown();
        // UserDataFolder is global and would otherwise go on naming a folder that is deleted in
        // the next step.
        UserDataFolder.clear();
        fs::remove_all(folder);
    }

    std::string ProjectFile(const fs::path& relative, const std::string& deviceType = "Plotter A3") {
        const fs::path path = folder / relative;
        fs::create_directories(path.parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path) << deviceType << "\n";
        return path.string();
    }
    // An empty name leads to the file dialog, while any other is opened directly. The invariants
    // are checked after refused and failed opens as well.
    void Open(std::string fileName) {
        project::OpenProject(fileName);
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
    std::string ProjectPath() const { return Settings::GetSetting("Settings", "ProjectPath"); }

    fs::path folder;
};

TEST_F(OpenSaveTest, OpensTheFileChosenInTheDialog) {
    // The file lies outside Projects, so the remembered folder checked at the end cannot be
    // confused with the folder the dialog started in.
    const std::string file = ProjectFile("Elsewhere/Panel.mpr");
    dialogs->fileDialog->Then(file);
    Open("");
    ASSERT_EQ(dialogs->fileDialog->Asked().size(), 1U);
    const auto& asked = dialogs->fileDialog->Asked()[0];
    EXPECT_EQ(asked.name, "cdgOpenProject");
    EXPECT_EQ(asked.title, "Open project");
    EXPECT_EQ(fs::path(asked.folder), folder / "Projects");
    ASSERT_EQ(Projects.size(), 1U);
    EXPECT_EQ(CurrentProject, 0);
    EXPECT_EQ(CurrentBasePlate, 0);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Plotter A3");
    EXPECT_EQ(command->caption, "Norvane: " + file);
    EXPECT_EQ(command->recentFiles, std::vector{file});
    EXPECT_EQ(fs::path(ProjectPath()), folder / "Elsewhere");
}

TEST_F(OpenSaveTest, CancelOpensNothing) {
    // No answer is scripted, and the dialog then behaves as cancelled.
    Open("");
    EXPECT_TRUE(Projects.empty());
    EXPECT_EQ(ProjectPath(), "");
}

TEST_F(OpenSaveTest, OldFormatAndXmlFilesKeepTheRememberedFolder) {
    // Answers are used in the order the dialogs appear: the old-format file for the first open, a
    // cancel for the save offer that follows its conversion, then the XML file for the second
    // open. The upper-case extension must be recognised too.
    dialogs->fileDialog->Then(ProjectFile("Old/Panel.nvp"))
        .Then(std::nullopt)
        .Then(ProjectFile("Old/Panel.XML"));
    Open("");
    EXPECT_TRUE(command->Called("NvpReader"));
    EXPECT_EQ(dialogs->fileDialog->Asked().back().name, "cdgSaveProject")
        << "a converted project is offered for saving";
    Open("");
    EXPECT_TRUE(command->Called("XmlImport " + (folder / "Old/Panel.XML").string()));
    // Still empty after both opens, although each file was chosen in the dialog, which for an .mpr
    // file does store the folder.
    EXPECT_EQ(ProjectPath(), "");
}

TEST_F(OpenSaveTest, RefusesAFileThatIsAlreadyOpenUnderAnotherPath) {
    const std::string file = ProjectFile("Projects/Panel.mpr");
    fs::create_symlink(folder / "Projects", folder / "Linked");
    // Joining paths does not resolve "..", so this string differs from the plain path while naming
    // the same file. The link gives a third spelling, and comparing text alone would miss both.
    const std::string viaParent = (folder / "Projects/../Projects/Panel.mpr").string();
    const std::string viaLink = (folder / "Linked/Panel.mpr").string();
    Open(file);
    ASSERT_EQ(Projects.size(), 1U);
    for (const auto& other : {file, viaParent, viaLink}) {
        SCOPED_TRACE(other);
        // Destroyed before its successor is built; a plain assignment would construct the new
        // object first and run the old one's destructor after it. The fresh object also starts
        // with no recorded boxes, so each round expects exactly one text.
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        Open(other);
        EXPECT_EQ(Projects.size(), 1U);
        EXPECT_EQ(BoxTexts(), std::vector{other + " is open already"});
    }
}

TEST_F(OpenSaveTest, ProjectOfADeviceTypeNotInUseIsNotKept) {
    const std::string first = ProjectFile("Projects/First.mpr");
    const std::string engraved = ProjectFile("Projects/Engraved.mpr", "Engraver E2");
    // The two rounds cover both ways back: with nothing open the model must end without a current
    // project, and with one open that project and its device type must be current again.
    for (bool withOpenProject : {false, true}) {
        SCOPED_TRACE(withOpenProject);
        ResetProjectState();
        if (withOpenProject)
            Open(first);
        // Drops what was recorded up to here, so the later check sees only calls made by the
        // refused open.
        command->calls.clear();
        Open(engraved);
        EXPECT_EQ(BoxTexts().back(), "Device type not available");
        if (withOpenProject) {
            ASSERT_EQ(Projects.size(), 1U);
            EXPECT_EQ(CurrentProject, 0);
            EXPECT_EQ(CurrentProjectRecord().FileName, first);
            EXPECT_EQ(DeviceState.CurrentDeviceType, "Plotter A3");
        } else {
            EXPECT_TRUE(Projects.empty());
            EXPECT_EQ(CurrentProject, -1);
            EXPECT_TRUE(command->Called("ResetView"));
        }
    }
}

TEST_F(OpenSaveTest, FileThatFailsToLoadIsNotKept) {
    // This reader fails without touching the record being read, so the model must discard a record
    // that was never filled.
    command->reader = [](const std::string&) { return false; };
    Open(ProjectFile("Projects/Broken.mpr"));
    EXPECT_TRUE(Projects.empty());
    EXPECT_EQ(LastProject, -1);
}

TEST_F(OpenSaveTest, TheOpenProjectStaysCurrentUntilTheReadIsComplete) {
    const std::string first = ProjectFile("Projects/First.mpr");
    Open(first);
    // A copy, because command->reader is replaced in the loop and the new reader still calls this
    // one.
    const auto reads = command->reader;
    // The failing round has to come first. It leaves one project open, so the second round also
    // starts from one; after a successful round Second.mpr would be open already and would be
    // refused.
    for (bool readSucceeds : {false, true}) {
        SCOPED_TRACE(readSucceeds);
        // A box the reader shows lets the window repaint: it must find the open project as it was.
        std::string currentWhileReading;
        command->reader = [&](const std::string& path) {
            currentWhileReading = CurrentProjectRecord().FileName + " of " + std::to_string(Projects.size());
            // The real read runs first, so even the failing round has filled the record completely
            // before the failure is reported.
            return reads(path) && readSucceeds;
        };
        Open(ProjectFile("Projects/Second.mpr"));
        EXPECT_EQ(currentWhileReading, first + " of 1");
        EXPECT_EQ(Projects.size(), readSucceeds ? 2U : 1U);
        EXPECT_EQ(CurrentProjectRecord().FileName,
                  readSucceeds ? (folder / "Projects/Second.mpr").string() : first);
        EXPECT_EQ(Projects[0].FileName, first);
        EXPECT_EQ(DeviceState.CurrentDeviceType, "Plotter A3");
    }
}

// Starts from a project that was opened from a file and then changed, so a save has both a usable
// name and something to write.
class SaveTest : public OpenSaveTest {
protected:
    void SetUp() override {
        OpenSaveTest::SetUp();
        Open(ProjectFile("Projects/Panel.mpr"));
        CurrentProjectRecord().Modified = FlagTrue;
        // Replaces the caption set by the open, so any caption written by a save can be noticed.
        command->caption = "unchanged";
    }
    // Covers what a successful save would alter. The one recent file and the empty project path
    // are left from the open in SetUp, which went by name and so stored no folder.
    void ExpectNothingChanged(const std::string& fileName) {
        EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
        EXPECT_EQ(CurrentProjectRecord().FileName, fileName);
        EXPECT_EQ(command->caption, "unchanged");
        EXPECT_TRUE(command->projectMenuCaptions.empty());
        EXPECT_EQ(command->recentFiles.size(), 1U) << "only the open";
        EXPECT_EQ(ProjectPath(), "");
        EXPECT_TRUE(BoxTexts().empty());
    }
};

TEST_F(SaveTest, SavesUnderItsNameWithoutTheDialog) {
    const std::string name = CurrentProjectRecord().FileName;
    // False asks for a plain save; the name is that of a real file, so no dialog is needed.
    EXPECT_TRUE(project::SaveProject(false));
    EXPECT_TRUE(dialogs->fileDialog->Asked().empty());
    EXPECT_EQ(command->written, std::vector{name});
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
}

TEST_F(SaveTest, FailedWriteKeepsTheProjectModified) {
    const std::string name = CurrentProjectRecord().FileName;
    command->writerSucceeds = false;
    EXPECT_FALSE(project::SaveProject(false));
    ExpectNothingChanged(name);
}

TEST_F(SaveTest, FailedSaveAsKeepsTheOldName) {
    const std::string name = CurrentProjectRecord().FileName;
    const std::string target = (folder / "Other/Copy.mpr").string();
    command->writerSucceeds = false;
    dialogs->fileDialog->Then(target);
    EXPECT_FALSE(project::SaveProject(true));
    // The writer records the attempt even when it fails, which shows that the new name was tried
    // before the old one was kept.
    EXPECT_EQ(command->written, std::vector{target});
    ExpectNothingChanged(name);
}

TEST_F(SaveTest, SaveAsTakesTheNewName) {
    // Given without an extension: the model must add .mpr to the stored name, the caption and the
    // recent file, while the menu shows just "Copy".
    const std::string target = (folder / "Other/Copy").string();
    dialogs->fileDialog->Then(target);
    EXPECT_TRUE(project::SaveProject(true));
    const auto& asked = dialogs->fileDialog->Asked().at(0);
    EXPECT_EQ(asked.name, "cdgSaveProject");
    // The dialog is offered the full current path, not only the file name.
    EXPECT_EQ(asked.fileName, (folder / "Projects/Panel.mpr").string());
    EXPECT_EQ(CurrentProjectRecord().FileName, target + ".mpr");
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
    EXPECT_EQ(command->caption, "Norvane: " + target + ".mpr");
    EXPECT_EQ(command->projectMenuCaptions, std::vector<std::string>{"Copy"});
    EXPECT_EQ(command->recentFiles.back(), target + ".mpr");
    EXPECT_EQ(fs::path(ProjectPath()), folder / "Other");
}

TEST_F(SaveTest, CancelledDialogOfANeverSavedProjectKeepsItModified) {
    // This has the form of a default name, so even a plain save must ask first. The unscripted
    // dialog then cancels, and nothing may reach the writer.
    CurrentProjectRecord().FileName = "Project 1.mpr";
    EXPECT_FALSE(project::SaveProject(false));
    EXPECT_EQ(dialogs->fileDialog->Asked().size(), 1U) << "the default name asks for a name";
    EXPECT_TRUE(command->written.empty());
    ExpectNothingChanged("Project 1.mpr");
}

} // namespace
