// Copying and deleting project files with their picture folders, in temporary folders.

#include "projectfiles/FileAccessProjectCopies.h"

#include "model/ProjectState.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/FileAccessUserData.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/platform/db/ScratchDb.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Every test works in its own scratch folder with real files. Answers for the dialogs are queued
// before a command runs, in the order in which it asks: source file, target file, then the message
// box.
class ProjectCopiesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        MessageTexts.Add("msg134", "Delete?");
        // The star is replaced by the path of the target's picture folder.
        MessageTexts.Add("msg139", "Replace *?");
        Others.Add("cdgCopyProject", "Copy project");
        Others.Add("cdgInsertProject", "Save copy as");
        Others.Add("cdgDeleteProject", "Delete project");
        Others.Add("cdgProjectFiles", "Projects (*.mpr)");
        // The file dialogs start in "Projects" below this folder, so the commands stay inside the
        // scratch folder.
        UserDataFolder = dir.string();
    }
    // UserDataFolder is global and would otherwise name a folder that goes away with the fixture.
    void TearDown() override {
        ModelTest::TearDown();
        UserDataFolder.clear();
    }
    // Creates missing parent folders too, so touching "a/0.bmp" also makes the picture folder of
    // "a.mpr". Returns the full path, as the picture list holds it.
    fs::path Touch(const fs::path& relative, const std::string& content = "x") {
        const fs::path path = dir / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << content;
        return path;
    }
    // Gives the first line only, and an empty text for a missing file.
    std::string Read(const fs::path& relative) const {
        std::ifstream in(dir / relative);
        std::string text;
        std::getline(in, text);
        return text;
    }
    // Follows links: a link counts as existing only while its target does.
    bool Exists(const fs::path& relative) const { return fs::exists(dir / relative); }
    // Scripts the two file dialogs of the copy command.
    void Choose(const fs::path& first, const std::optional<fs::path>& second = std::nullopt) {
        // A dialog without a queued answer counts as cancelled, so leaving out the second path
        // cancels the choice of the target.
        dialogs->fileDialog->Then((dir / first).string());
        if (second)
            dialogs->fileDialog->Then((dir / *second).string());
    }

    TestDb::ScratchFolder scratch;
    // Must stay below scratch, from which it is initialised: members are built in the order of
    // their declaration.
    fs::path dir = scratch.Path();
};

// An empty path means that there is no picture folder. Only a dot in the file name starts an
// extension, so "/Jobs.old/Line7" has none.
TEST_F(ProjectCopiesTest, ThePictureFolderIsThePathWithoutItsExtension) {
    EXPECT_EQ(FileAccess::PictureFolder("/Jobs/Line7.mpr"), fs::path("/Jobs/Line7"));
    EXPECT_EQ(FileAccess::PictureFolder("/Jobs/Line7.project"), fs::path("/Jobs/Line7"));
    EXPECT_EQ(FileAccess::PictureFolder("/Jobs/Line7"), fs::path());
    EXPECT_EQ(FileAccess::PictureFolder("/Jobs.old/Line7"), fs::path());
}

TEST_F(ProjectCopiesTest, CopyingTakesThePictureFolderAlong) {
    Touch("a.mpr", "project a");
    Touch("a/0.bmp", "zero");
    Touch("a/1.rot", "one");
    Choose("a.mpr", "b.mpr");
    FileAccess::CopyProject();
    EXPECT_EQ(Read("b.mpr"), "project a");
    EXPECT_EQ(Read("b/0.bmp"), "zero");
    EXPECT_EQ(Read("b/1.rot"), "one");
    const auto& asked = dialogs->fileDialog->Asked();
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0].title, "Copy project");
    EXPECT_EQ(asked[0].folder, (dir / "Projects").string());
    EXPECT_EQ(asked[1].title, "Save copy as");
    // The second dialog proposes the name of the file chosen in the first.
    EXPECT_EQ(asked[1].fileName, "a.mpr");
    EXPECT_TRUE(asked[1].confirmOverwrite);
    EXPECT_EQ(asked[1].filter, "Projects (*.mpr)");
}

TEST_F(ProjectCopiesTest, AnExistingTargetFolderIsEmptiedOnlyAfterOk) {
    Touch("a.mpr", "project a");
    Touch("a/0.bmp", "zero");
    Touch("b.mpr", "project b");
    Touch("b/stale.bmp");
    Choose("a.mpr", "b.mpr");
    dialogs->messageBox->Then(Dialogs::PressEscape);
    FileAccess::CopyProject();
    // The question comes before anything is written: after Escape even the project file is still
    // the old one.
    EXPECT_EQ(Read("b.mpr"), "project b");
    EXPECT_TRUE(Exists("b/stale.bmp"));
    ASSERT_EQ(dialogs->messageBox->Asked().size(), 1U);
    EXPECT_EQ(dialogs->messageBox->Asked()[0].text, "Replace " + (dir / "b").string() + "?");
    EXPECT_EQ(dialogs->messageBox->Asked()[0].style & 256, 256);

    Choose("a.mpr", "b.mpr");
    dialogs->messageBox->Then(Messages::IdOk);
    FileAccess::CopyProject();
    EXPECT_EQ(Read("b.mpr"), "project a");
    // The target folder is emptied, not merged, so pictures of the replaced project do not linger
    // among the copied ones.
    EXPECT_FALSE(Exists("b/stale.bmp"));
    EXPECT_TRUE(Exists("b/0.bmp"));
}

TEST_F(ProjectCopiesTest, CopiesOntoTheSamePlaceAreRefused) {
    Touch("a.mpr", "project a");
    Touch("a/0.bmp", "zero");
    // "a.bak" is another file but shares the picture folder "a", so emptying the target would
    // destroy the source. "./a.mpr" is the same file spelled differently, which a plain comparison
    // of the texts would miss.
    for (const char* target : {"a.mpr", "a.bak", "./a.mpr"}) {
        Choose("a.mpr", target);
        FileAccess::CopyProject();
        EXPECT_EQ(Read("a.mpr"), "project a");
        EXPECT_EQ(Read("a/0.bmp"), "zero") << target;
        EXPECT_FALSE(Exists("a.bak")) << target;
    }
    // The refusal is silent: no question and no message.
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());
    // Without a picture folder only the file is copied, also beside its own name's prefix.
    Touch("Line7", "seven");
    Touch("Line7x", "other");
    Choose("Line7", "Line8");
    FileAccess::CopyProject();
    EXPECT_EQ(Read("Line8"), "seven");
    EXPECT_FALSE(Exists("Line"));
}

TEST_F(ProjectCopiesTest, CancelInEitherDialogCopiesNothing) {
    Touch("a.mpr");
    FileAccess::CopyProject();
    Choose("a.mpr");
    FileAccess::CopyProject();
    // The one entry is a.mpr itself, so neither run left a file or a folder behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProjectCopiesTest, SavingUnderANewNameRedirectsTheFirstEntryOfEachPicture) {
    auto& project = AddProjectWithPlate("Plotter A3", 1);
    const std::string zero = Touch("a/0.bmp").string();
    const std::string one = Touch("a/1.bmp").string();
    // The first picture appears twice. Only its first entry is redirected to "b", while the one at
    // index 2 keeps the old path. The last lies outside the picture folder and stays as it is.
    project.Pictures = {zero, one, zero, "/elsewhere/2.bmp"};
    // The index of the last entry, not a count: 3 for four pictures, and 0 for the single one
    // below.
    project.LastPicture = 3;
    ASSERT_TRUE(FileAccess::CopyProjectPictures((dir / "a.mpr").string(), (dir / "b.mpr").string()));
    EXPECT_EQ(project.Pictures,
              (std::vector<std::string>{(dir / "b/0.bmp").string(), (dir / "b/1.bmp").string(), zero,
                                        "/elsewhere/2.bmp"}));
    EXPECT_TRUE(Exists("b/1.bmp"));

    // One picture folder for both names: nothing is copied or emptied, the list stays.
    project.Pictures = {zero};
    project.LastPicture = 0;
    // The names differ only in the case of the extension, so both lead to the folder "a".
    ASSERT_TRUE(FileAccess::CopyProjectPictures((dir / "a.mpr").string(), (dir / "a.MPR").string()));
    EXPECT_EQ(project.Pictures, std::vector<std::string>{zero});
    EXPECT_TRUE(Exists("a/0.bmp"));
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());

    // No picture folder: nothing to do. Cancel on msg139: false, the target untouched.
    EXPECT_TRUE(FileAccess::CopyProjectPictures((dir / "none.mpr").string(), (dir / "c.mpr").string()));
    // An existing target folder is what brings up the question; "c" did not exist in the call
    // before.
    Touch("c/keep.bmp");
    dialogs->messageBox->Then(Dialogs::PressEscape);
    EXPECT_FALSE(FileAccess::CopyProjectPictures((dir / "a.mpr").string(), (dir / "c.mpr").string()));
    EXPECT_TRUE(Exists("c/keep.bmp"));
    EXPECT_EQ(project.Pictures, std::vector<std::string>{zero});
}

TEST_F(ProjectCopiesTest, DeletingTheCurrentProjectClosesItWithoutAsking) {
    Touch("a.mpr");
    Touch("a/0.bmp");
    // Projects is empty after DeleteProject, so this reference must not be used past that call.
    auto& project = AddProjectWithPlate("Plotter A3", 1);
    project.FileName = (dir / "a.mpr").string();
    // Unsaved changes would give closing a reason to ask, so the single message box below proves
    // that the question is skipped.
    project.Modified = FlagTrue;
    dialogs->fileDialog->Then(project.FileName);
    dialogs->messageBox->Then(Messages::IdOk);
    FileAccess::DeleteProject();
    EXPECT_FALSE(Exists("a.mpr"));
    EXPECT_FALSE(Exists("a"));
    EXPECT_TRUE(Projects.empty());
    // No project is current any more.
    EXPECT_EQ(CurrentProject, -1);
    ASSERT_EQ(dialogs->messageBox->Asked().size(), 1U); // msg134 only, no save question
    EXPECT_EQ(dialogs->messageBox->Asked()[0].text, "Delete?");
    EXPECT_EQ(dialogs->messageBox->Asked()[0].style & 256, 256);
    EXPECT_TRUE(neighbours->Called("EnableMenuItems"));
}

// Both commands offer the current project's file by its name with the extension: the dialog opens
// that file, never its picture folder of the bare name beside it.
TEST_F(ProjectCopiesTest, BothCommandsOfferTheCurrentProjectsFileName) {
    Touch("p1.mpr");
    Touch("p1/0.bmp");
    AddProjectWithPlate("Plotter A3", 1).FileName = (dir / "p1.mpr").string();
    // No answers are queued, so both commands end at their first dialog and only the proposed name
    // matters.
    FileAccess::CopyProject();
    FileAccess::DeleteProject();
    const auto& asked = dialogs->fileDialog->Asked();
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0].fileName, "p1.mpr");
    EXPECT_EQ(asked[1].fileName, "p1.mpr");
    EXPECT_TRUE(Exists("p1.mpr")) << "both cancelled";
}

// A picture folder that is a link to the user's own folder: the link goes, never what it points to.
TEST_F(ProjectCopiesTest, DeletingAProjectRemovesALinkedPictureFolderOnlyAsALink) {
    Touch("a.mpr");
    Touch("art/painting.bmp");
    Touch("art/inner/sketch.bmp");
    Touch("b/own.bmp");
    // Two cases: "a" is itself a link to a folder, while "b" is a real folder holding a link to a
    // file.
    std::filesystem::create_symlink(dir / "art", dir / "a");
    std::filesystem::create_symlink(dir / "art" / "painting.bmp", dir / "b" / "linked.bmp");
    for (const char* project : {"a.mpr", "b.mpr"}) {
        Touch(project);
        dialogs->fileDialog->Then((dir / project).string());
        dialogs->messageBox->Then(Messages::IdOk);
        FileAccess::DeleteProject();
        EXPECT_FALSE(Exists(project)) << project;
    }
    // Looks at the link itself. Exists would follow it and could not tell a removed link from one
    // whose target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "a")));
    // The real folder goes together with the link in it, but the painting behind that link must
    // survive.
    EXPECT_FALSE(Exists("b"));
    EXPECT_TRUE(Exists("art/painting.bmp"));
    EXPECT_TRUE(Exists("art/inner/sketch.bmp"));
}

TEST_F(ProjectCopiesTest, DeletingStopsAtASubfolderAndOnCancel) {
    Touch("a.mpr");
    Touch("a/0.bmp");
    // The subfolder is what stops the deletion further down.
    Touch("a/sub/1.bmp");
    dialogs->fileDialog->Then((dir / "a.mpr").string());
    dialogs->messageBox->Then(Dialogs::PressEscape);
    FileAccess::DeleteProject();
    EXPECT_TRUE(Exists("a/0.bmp"));

    dialogs->fileDialog->Then((dir / "a.mpr").string());
    dialogs->messageBox->Then(Messages::IdOk);
    FileAccess::DeleteProject();
    EXPECT_FALSE(Exists("a/0.bmp"));
    EXPECT_TRUE(Exists("a/sub/1.bmp"));
    // The project file outlasts the failed removal of its folder, although the picture directly in
    // the folder is already gone.
    EXPECT_TRUE(Exists("a.mpr"));

    // A name without an extension has no picture folder: its neighbours stay.
    Touch("Line7");
    // "L" is "Line7" less four characters, the length of ".mpr", and "Line" is it less one. A
    // folder name made by cutting a fixed length would hit such a neighbour.
    Touch("L/keep");
    Touch("Line/keep");
    dialogs->fileDialog->Then((dir / "Line7").string());
    dialogs->messageBox->Then(Messages::IdOk);
    FileAccess::DeleteProject();
    EXPECT_FALSE(Exists("Line7"));
    EXPECT_TRUE(Exists("L/keep"));
    EXPECT_TRUE(Exists("Line/keep"));
}

} // namespace
