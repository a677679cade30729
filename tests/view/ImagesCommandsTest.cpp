/*
 * Drives the picture commands (insert, align, mirror, turn, copy, paste, delete) with scripted
 * dialogs and checks what each leaves behind. The commands work on shared project state: the
 * current project, the selected markings, the picture clipboard and the undo list. Answers are
 * queued on the fake dialogs before a command runs, and a recording service stands in for the main
 * window, counting redraws and saves. A derived fixture starts its tests with a picture already
 * inserted, so they can go straight to changing it.
 */
#include "view/ImagesCommands.h"
#include "model/ClipboardRecords.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "tests/view/ImagesSupport.h"
#include "view/ImagesFiles.h"
#include "view/ImagesHolders.h"
#include "view/ImagesPictures.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Records the view and file steps the commands take.
class RecordingServices : public ModelNeighbours::Services {
public:
    int refreshes = 0;
    int saves = 0;
    std::vector<bool> enabled;
    void RefreshView() override { ++refreshes; }
    // Reports success without writing anything or touching the project's Modified flag, so a flag
    // found clear afterwards was not cleared here.
    bool SaveProjectToFile() override {
        ++saves;
        return true;
    }
    void SetMainWindowEnabled(bool on) override { enabled.push_back(on); }
    // Forwards to the real routine, because the commands depend on the marking really being
    // emptied; a mere counter would leave the old picture in place.
    void ReleasePicture(MarkingRecord& marking) override { Images::ReleasePicture(marking); }
};

class ImagesCommandsTest : public ImagesTest {
protected:
    void SetUp() override {
        ImagesTest::SetUp();
        services = std::make_shared<RecordingServices>();
        // The fixture keeps its own pointer to the installed object, so a test can read the
        // counters after a command has run.
        ModelNeighbours::Install(services);
    }
    // Both tags of the label selected.
    void SelectBoth() {
        // Sets the flag of marking 1 only and so relies on marking 0 being selected already.
        // SelectedTagCount is kept apart from the flags and has to agree with them.
        Marking(1).Selected = FlagTrue;
        SelectedTagCount = 2;
    }
    void WriteProjectFile() {
        std::FILE* file = std::fopen(CurrentProjectRecord().FileName.c_str(), "w");
        std::fclose(file);
    }
    std::shared_ptr<RecordingServices> services;
};

TEST_F(ImagesCommandsTest, InsertPutsOnePictureOnEverySelectedTag) {
    UsePrinterProject();
    WriteProjectFile();
    SelectBoth();
    // The answer is queued first, since AddPicture asks for the file while it runs.
    dialogs->fileDialog->Then(WritePicture("logo.png", 100, 100));
    Images::AddPicture();
    for (size_t t = 0; t < 2; ++t) {
        const MarkingRecord& marking = Marking(t);
        EXPECT_EQ(marking.HasPicture, FlagTrue);
        // The marking area is 20000 x 10000 and the picture is square, so the height limits it to
        // 10000 x 10000. Centring (alignment 2) leaves 20000 - 10000 = 10000 free, half of it on
        // the left: Left + 5000.
        EXPECT_EQ(marking.Picture, (MarkingPicture{0, 1, 2, FlagFalse, FlagFalse, marking.Left + 5000,
                                                   marking.Top, 10000, 10000}));
    }
    EXPECT_EQ(services->saves, 1);
    EXPECT_EQ(services->refreshes, 1);
    // The main window is disabled once and enabled again once, in that order.
    EXPECT_EQ(services->enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
    EXPECT_EQ(UndoRedo::projectUndo.at(UndoRedo::projectUndoIndex).CaptionKey, "mnuUndoInsertPicture");
}

TEST_F(ImagesCommandsTest, InsertDeclinedOnAnUnsavedProjectOnlyRedraws) {
    ProjectRecord& project = UsePrinterProject();
    // A file name without a folder counts as a project that was never saved, which makes the
    // import ask before it goes on.
    project.FileName = "Project 1.mpr";
    dialogs->fileDialog->Then(WritePicture("logo.png", 10, 10));
    dialogs->messageBox->Then(Messages::IdNo);
    Images::AddPicture();
    EXPECT_EQ(Marking(0).HasPicture, FlagFalse);
    EXPECT_EQ(services->refreshes, 1);
    EXPECT_EQ(services->saves, 0);
    // -1 means that no undo step was recorded.
    EXPECT_EQ(UndoRedo::projectUndoIndex, -1);

    // A cancelled import on a saved project still writes the file.
    project.FileName = (folder / "Job.mpr").string();
    WriteProjectFile();
    Images::AddPicture();
    EXPECT_EQ(services->saves, 1);
}

class PicturedMarkingTest : public ImagesCommandsTest {
protected:
    void SetUp() override {
        ImagesCommandsTest::SetUp();
        UsePrinterProject();
        dialogs->fileDialog->Then(WritePicture("logo.png", 100, 50));
        Images::AddPicture();
        // Clears the traces of the insert, so that the tests see only the redraws and the Modified
        // flag of their own command.
        services->refreshes = 0;
        CurrentProjectRecord().Modified = FlagFalse;
    }
};

TEST_F(PicturedMarkingTest, AlignToTheSameAlignmentDoesNothing) {
    // Insert leaves alignment 2, so asking for 2 again is the case without any change.
    Images::AlignPicture(2);
    EXPECT_EQ(services->refreshes, 0);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
    // 20000 x 10000 area, a 2:1 picture fills it: every alignment gives the same place.
    Marking(0).Right = Marking(0).Left + 30000;
    Images::AlignPicture(1);
    // Widened to 30000, the area leaves 30000 - 20000 = 10000 free beside the picture, and
    // alignment 1 puts all of it on the left.
    EXPECT_EQ(Marking(0).Picture.PictureLeft, Marking(0).Left + 10000);
    EXPECT_EQ(Marking(0).Picture.PictureAlignment, 1);
    EXPECT_EQ(services->refreshes, 1);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
}

TEST_F(PicturedMarkingTest, MirrorXTurnsThePictureUpsideDownOrOnEndlessLeftRight) {
    Images::MirrorPicture(true);
    EXPECT_EQ(Marking(0).Picture.PictureMirrorX, FlagTrue);
    EXPECT_EQ(Marking(0).Picture.PictureMirrorY, FlagFalse);
    // A mirrored picture has a negative size and is anchored at its opposite edge: the top moves
    // down by the height of 10000 and the height becomes -10000, so the same area is covered.
    EXPECT_EQ(Marking(0).Picture.PictureHeight, -10000);
    EXPECT_EQ(Marking(0).Picture.PictureTop, Marking(0).Top + 10000);
    // Mirroring toggles: a second call brings back the positive height.
    Images::MirrorPicture(true);
    EXPECT_EQ(Marking(0).Picture.PictureHeight, 10000);

    // On an endless device the same argument sets the other mirror flag, and the width turns
    // negative instead of the height.
    CurrentProjectRecord().DeviceType = "Printer Endless";
    Images::MirrorPicture(true);
    EXPECT_EQ(Marking(0).Picture.PictureMirrorY, FlagTrue);
    EXPECT_EQ(Marking(0).Picture.PictureMirrorX, FlagFalse);
    EXPECT_EQ(Marking(0).Picture.PictureWidth, -20000);
}

TEST_F(PicturedMarkingTest, TurningSwitchesFilesAndKeepsThePictureWhenOneIsMissing) {
    // Area 20000 x 10000: the 100 x 50 picture fills it, the turned 50 x 100 one fits the height.
    Images::RotatePicture();
    EXPECT_EQ(Marking(0).Picture.PictureIndex, 1);
    EXPECT_EQ(CurrentProjectRecord().Pictures.at(1), (folder / "Job" / "logo.rot").string());
    // The turned picture is scaled by 10000 / 100 = 100, so its 50 columns become 5000.
    EXPECT_EQ(Marking(0).Picture.PictureWidth, 5000);
    EXPECT_EQ(Marking(0).Picture.PictureHeight, 10000);
    EXPECT_EQ(Marking(0).Picture.PictureFitsHeight, 1);
    Images::RotatePicture();
    // Turning back finds the first file still in the table and returns to number 0 instead of
    // adding an entry.
    EXPECT_EQ(Marking(0).Picture.PictureIndex, 0);
    EXPECT_EQ(Marking(0).Picture.PictureWidth, 20000);

    fs::remove(folder / "Job" / "logo.rot");
    // The entry has to go together with the file; LastPicture is the highest valid index, so one
    // remaining picture means 0. The next turn must then load the file anew, and fails.
    CurrentProjectRecord().Pictures.resize(1);
    CurrentProjectRecord().LastPicture = 0;
    const MarkingPicture before = Marking(0).Picture;
    Images::RotatePicture();
    EXPECT_EQ(MessageKeys(), std::vector<std::string>{"msg131"});
    EXPECT_EQ(Marking(0).Picture, before);
}

TEST_F(PicturedMarkingTest, CopyPasteAndDelete) {
    Images::CopyPicture();
    EXPECT_EQ(PictureCopy.Count, 1);
    // Paste over the selected markings of segments of the same element.
    SegmentRecord& second = AddSegment("E", 0, 40000, 60000, 30000);
    second.Labels.push_back(MakeLabel("L", 2, 5000, 45000, 10000, 10000));
    second.Labels.at(0).Markings.at(1).Selected = FlagTrue;
    Marking(1).Selected = FlagTrue;
    Images::PastePicture();
    const MarkingRecord& far = CurrentBasePlateRecord().Segments.at(1).Labels.at(0).Markings.at(1);
    EXPECT_EQ(far.HasPicture, FlagTrue);
    EXPECT_EQ(far.Picture.PictureIndex, 0);
    EXPECT_EQ(far.Picture.PictureLeft, far.Left);
    EXPECT_EQ(far.Picture.PictureWidth, 20000); // laid out for the current marking's area
    EXPECT_EQ(Marking(1).Picture.PictureIndex, 0);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
    // Remembered so that the refused paste can be shown to add no undo step.
    const int32_t steps = UndoRedo::projectUndoIndex;

    // Into another device class: msg022, nothing changes, no undo step.
    PictureCopy.DeviceType = "Plotter A4";
    // Emptied first, otherwise the picture from the earlier paste would hide whether the refused
    // one wrote anything.
    Images::ReleasePicture(Marking(1));
    Images::PastePicture();
    EXPECT_EQ(MessageKeys(), std::vector<std::string>{"msg022"});
    EXPECT_EQ(Marking(1).HasPicture, FlagFalse);
    EXPECT_EQ(UndoRedo::projectUndoIndex, steps);

    // Delete with several selected tags releases them in every segment of the element; the table
    // stays. Then a paste of the copied picture gives the same number again.
    Marking(0).Selected = FlagTrue;
    Marking(1).Selected = FlagTrue;
    CurrentBasePlateRecord().Segments.at(1).Labels.at(0).Markings.at(1).Selected = FlagTrue;
    // The count matches the flags set above: two markings in the first segment and one in the
    // second.
    SelectedTagCount = 3;
    SelectedLabelName = "L";
    Images::DeletePicture();
    EXPECT_EQ(Marking(0).Picture, MarkingPicture{});
    EXPECT_EQ(far.HasPicture, FlagFalse);
    // The picture stays registered although no marking uses it; dropping unused entries is left to
    // UpdatePictureFolder.
    EXPECT_EQ(CurrentProjectRecord().LastPicture, 0);
    // Puts the device class back, as the clipboard would otherwise be refused again.
    PictureCopy.DeviceType = "Printer A4";
    Marking(0).Selected = FlagTrue;
    Images::PastePicture();
    EXPECT_EQ(Marking(0).Picture.PictureIndex, 0);
}

TEST_F(PicturedMarkingTest, TheClipboardEmptiesAtARenumberingSave) {
    Images::CopyPicture();
    // With its marking released the picture is unused, so the update drops its entry. The copied
    // number would then point at nothing, and the clipboard is emptied.
    Images::ReleasePicture(Marking(0));
    Images::UpdatePictureFolder();
    EXPECT_EQ(PictureCopy.Count, 0);
}

} // namespace
