/*
 * Covers the picture table, the holders that keep the loaded images, and the markings that refer
 * to them by number. Pictures are registered or loaded first, then the walks over the markings
 * find, renumber, reset or clear a number. Further tests follow a picture into another marking or
 * a pasted base plate, where its number is only valid if the project's table holds it. Because the
 * holders are shared by the open projects, changing project means emptying and loading them again.
 */
#include "view/ImagesPictures.h"
#include "model/ClipboardRecords.h"
#include "model/PasteBasePlates.h"
#include "model/ProjectCopy.h"
#include "model/ProjectState.h"
#include "model/ProjectTags.h"
#include "shell/Messages.h"
#include "tests/view/ImagesSupport.h"
#include "view/ImagesFiles.h"
#include "view/ImagesHolders.h"

#include <filesystem>

namespace {

using Images::Holders;

TEST_F(ImagesTest, DisplayPictureRegistersOncePerExactPath) {
    UsePrinterProject();
    const std::string path = WritePicture("logo.png", 40, 20);
    EXPECT_EQ(Images::DisplayPicture(path), 0);
    // The same path a second time returns the first number and adds neither an entry nor a holder.
    EXPECT_EQ(Images::DisplayPicture(path), 0);
    EXPECT_EQ(Holders().Names(), std::vector<std::string>{"Image0"});
    EXPECT_EQ(Holders().Find("Image0")->width(), 40);

    const std::string upper = WritePicture("LOGO.png", 10, 10);
    // Paths are compared letter by letter, so a name that differs only in case is a separate
    // picture.
    EXPECT_EQ(Images::DisplayPicture(upper), 1);
    EXPECT_EQ(CurrentProjectRecord().LastPicture, 1);
    EXPECT_EQ(CurrentProjectRecord().Pictures, (std::vector<std::string>{path, upper}));
    EXPECT_TRUE(MessageKeys().empty());
}

TEST_F(ImagesTest, DisplayPictureOfAMissingOrUnreadableFileRegistersNothing) {
    UsePrinterProject();
    const std::string garbage = (folder / "notes.png").string();
    {
        std::FILE* file = std::fopen(garbage.c_str(), "w");
        std::fputs("no picture", file);
        std::fclose(file);
    }
    for (const std::string& path : {(folder / "gone.bmp").string(), garbage}) {
        EXPECT_EQ(Images::DisplayPicture(path), -1) << path;
    }
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"msg131", "msg131"}));
    // The message names the file without its folder.
    EXPECT_EQ(dialogs->messageBox->Asked().at(0).text, "msg131|gone.bmp");
    EXPECT_EQ(CurrentProjectRecord().LastPicture, -1);
    EXPECT_TRUE(Holders().Empty());
}

TEST_F(ImagesTest, WalksFindRenumberAndDefaultMarkingsOfEveryPlate) {
    UsePrinterProject();
    LabelRecord& label = CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels.at(0);
    // Gives the markings different areas, to show that the defaults below do not depend on the
    // area: both get 10000 x 10000.
    label.Markings.at(1).Right = label.Markings.at(1).Left + 5000; // a second size
    for (MarkingRecord& marking : label.Markings) {
        marking.HasPicture = FlagTrue;
        marking.Picture.PictureIndex = 3;
        marking.Picture.PictureAlignment = 2;
        marking.Picture.PictureMirrorX = FlagTrue;
        marking.Picture.PictureFitsHeight = 1;
    }
    Images::SetPictureDefaults(3);
    for (const MarkingRecord& marking : label.Markings) {
        EXPECT_EQ(marking.Picture.PictureLeft, marking.Left);
        EXPECT_EQ(marking.Picture.PictureTop, marking.Top);
        EXPECT_EQ(marking.Picture.PictureWidth, 10000);
        EXPECT_EQ(marking.Picture.PictureHeight, 10000);
        EXPECT_EQ(marking.Picture.PictureAlignment, 0);
        EXPECT_EQ(marking.Picture.PictureMirrorX, FlagFalse);
        EXPECT_EQ(marking.Picture.PictureFitsHeight, 1);
        EXPECT_EQ(marking.HasPicture, FlagTrue);
    }

    // Marking 0 keeps number 3 but loses its HasPicture flag, and marking 1 moves to number 0.
    // LinkedPicture(3) is still true afterwards, so the number alone decides and not the flag.
    label.Markings.at(0).HasPicture = FlagFalse;
    label.Markings.at(1).Picture.PictureIndex = 0;
    EXPECT_TRUE(Images::LinkedPicture(3));
    Images::ChangePictureIndex(3, 1);
    EXPECT_FALSE(Images::LinkedPicture(3));
    EXPECT_EQ(label.Markings.at(0).Picture.PictureIndex, 1);

    // A segment without element is not walked.
    CurrentProjectRecord().BasePlates.at(0).Segments.at(0).ElementName.clear();
    // Marking 0 still holds number 1, but the walk no longer reaches it, so the picture looks
    // unused.
    EXPECT_FALSE(Images::LinkedPicture(1));
    CurrentProjectRecord().BasePlates.at(0).Segments.at(0).ElementName = "E";
    Images::ClearPictureIndex(1);
    EXPECT_EQ(label.Markings.at(0).Picture, MarkingPicture{});
    // Only markings with the given number are cleared; number 0 is left alone.
    EXPECT_EQ(label.Markings.at(1).Picture.PictureIndex, 0);
}

TEST_F(ImagesTest, RemovePicturesEmptiesHoldersAndBothClipboards) {
    UsePrinterProject();
    Holders().Add("Image0", Images::PlaceholderImage());
    PictureCopy.Count = 1;
    PictureCopy.DeviceType = "Printer A4";
    PictureCopy.Picture.PictureIndex = 4;
    PictureCopy.Picture.PictureWidth = 7;
    AllMarkingsCopy.DeviceType = "Printer A4";
    // The upper bound is the last index, so 2 goes with three markings.
    AllMarkingsCopy.MarkingUpper = 2;
    AllMarkingsCopy.Markings.resize(3);
    Images::RemovePictures();
    EXPECT_TRUE(Holders().Empty());
    EXPECT_EQ(PictureCopy.Count, 0);
    EXPECT_EQ(PictureCopy.DeviceType, "");
    EXPECT_EQ(PictureCopy.Picture, MarkingPicture{});
    EXPECT_EQ(AllMarkingsCopy.DeviceType, "");
    // The bound goes back to 0 and not to -1, so the empty list, not the bound, shows that nothing
    // is held.
    EXPECT_EQ(AllMarkingsCopy.MarkingUpper, 0);
    EXPECT_TRUE(AllMarkingsCopy.Markings.empty());
}

TEST_F(ImagesTest, SetMarkingTransfersThePictureLaidOutForTheSource) {
    UsePrinterProject();
    ASSERT_EQ(Images::DisplayPicture(WritePicture("square.png", 100, 100)), 0);
    MarkingRecord source = Marking(0); // 20000 x 10000 at (5000, 5000)
    source.HasPicture = FlagTrue;
    source.Picture = {0, 1, 2, FlagFalse, FlagFalse, 10000, 5000, 10000, 10000};
    MarkingRecord target;
    target.Left = 40000;
    target.Top = 7000;
    target.Right = 50000;
    target.Bottom = 17000;
    project::SetMarking(source, target);
    EXPECT_EQ(target.HasPicture, FlagTrue);
    // The source's offset and size are carried over, not worked out for the new area: 10000 - 5000
    // = 5000 from the left edge gives 40000 + 5000 = 45000. Centred in its own 10000 wide area the
    // picture would sit at 40000.
    EXPECT_EQ(target.Picture, (MarkingPicture{0, 1, 2, FlagFalse, FlagFalse, 45000, 7000, 10000, 10000}));

    // A number the project does not hold is not carried over.
    source.Picture.PictureIndex = 4;
    project::SetMarking(source, target);
    EXPECT_EQ(target.HasPicture, FlagFalse);
    EXPECT_EQ(target.Picture, MarkingPicture{});

    MarkingRecord plain = Marking(1);
    // Set on purpose, to show that a source without a picture also takes away the one the target
    // claims to have.
    target.HasPicture = FlagTrue;
    project::SetMarking(plain, target);
    EXPECT_EQ(target.HasPicture, FlagFalse);
    EXPECT_EQ(target.Picture, MarkingPicture{});
}

TEST_F(ImagesTest, LoadPicturesAsksAbortRetryIgnoreForPicturesThatDoNotLoad) {
    ProjectRecord& project = UsePrinterProject();
    const std::string good = WritePicture("good.png", 30, 10);
    const std::string missing1 = (folder / "Job" / "a.bmp").string();
    const std::string missing2 = (folder / "Job" / "b.bmp").string();
    const std::string missing3 = (folder / "Job" / "c.bmp").string();
    // Only entry 1 can be loaded. The last entry, also without a file, shows that nothing after
    // the abort is tried.
    project.Pictures = {missing1, good, missing2, missing3, good + "x"};
    project.LastPicture = 4;
    Marking(1).Picture = {0, 1, 2, FlagTrue, FlagFalse, 1, 2, 3, 4};
    Marking(1).HasPicture = FlagTrue;
    Marking(0).Picture = {3, 1, 2, FlagTrue, FlagFalse, 1, 2, 3, 4};
    Marking(0).HasPicture = FlagTrue;
    // a: Retry, then Ignore; b: Abort. c and the rest are not tried.
    dialogs->messageBox->Then(Messages::IdRetry).Then(Messages::IdIgnore).Then(Messages::IdAbort);
    Images::LoadPictures();
    // Two messages for the first entry, because Retry tries it again, and one for the third.
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"msg131", "msg131", "msg131"}));
    // Entries given up by Ignore or Abort become empty but keep their place, so the numbers of the
    // others stay valid. Entries not tried keep their path.
    EXPECT_EQ(project.Pictures, (std::vector<std::string>{"", good, "", missing3, good + "x"}));
    EXPECT_EQ(Holders().Names().size(), 5U);
    EXPECT_EQ(Holders().Find("Image1")->width(), 30);
    // Every entry without an image still gets a holder, filled with the 100 x 100 placeholder.
    for (const char* name : {"Image0", "Image2", "Image3", "Image4"})
        EXPECT_EQ(Holders().Find(name)->size(), QSize(100, 100)) << name;
    // The given-up picture's marking shows the placeholder at the default size; the untried picture's
    // marking keeps its layout.
    EXPECT_EQ(Marking(1).Picture, (MarkingPicture{0, 1, 0, FlagFalse, FlagFalse, 25000, 5000, 10000, 10000}));
    EXPECT_EQ(Marking(1).HasPicture, FlagTrue);
    EXPECT_EQ(Marking(0).Picture, (MarkingPicture{3, 1, 2, FlagTrue, FlagFalse, 1, 2, 3, 4}));

    // A second pass meets the holders and leaves them alone.
    Images::LoadPictures();
    EXPECT_EQ(MessageKeys().size(), 3U);
}

TEST_F(ImagesTest, LoadPicturesPointsEntriesOfAMovedProjectIntoItsOwnFolder) {
    ProjectRecord& project = UsePrinterProject();
    std::filesystem::create_directories(folder / "Job");
    const std::string own = WritePicture("Job/logo.bmp", 20, 10, "BMP");
    // Neither old path exists. The first file name is found in the project's own folder, the
    // second is not.
    project.Pictures = {"/elsewhere/Old/logo.bmp", "/elsewhere/Old/gone.bmp"};
    project.LastPicture = 1;
    // A single answer is enough: logo.bmp loads without a question, and only gone.bmp asks.
    dialogs->messageBox->Then(Messages::IdIgnore);
    Images::LoadPictures();
    EXPECT_EQ(project.Pictures.at(0), own);
    EXPECT_EQ(Holders().Find("Image0")->width(), 20);
    EXPECT_EQ(MessageKeys(), std::vector<std::string>{"msg131"});
}

} // namespace

namespace {

// A pasted base plate keeps its pictures only in its own project, mapped to the entries of the same
// files after a save renumbered the table.
TEST_F(ImagesTest, PastedPlatesCarryPicturesOnlyWithinTheirProject) {
    UsePrinterProject();
    std::filesystem::create_directories(folder / "Job");
    // Registered first and put on no marking, so that a later update drops number 0 and shifts the
    // others.
    const std::string unused = WritePicture("Job/unused.bmp", 5, 5, "BMP");
    const std::string first = WritePicture("Job/first.bmp", 10, 10, "BMP");
    const std::string second = WritePicture("Job/second.bmp", 20, 10, "BMP");
    ASSERT_EQ(Images::DisplayPicture(unused), 0);
    ASSERT_EQ(Images::DisplayPicture(first), 1);
    ASSERT_EQ(Images::DisplayPicture(second), 2);
    for (size_t t = 0; t < 2; ++t) {
        Marking(t).HasPicture = FlagTrue;
        // Marking 0 gets picture 1 and marking 1 gets picture 2, the numbers the copied plate will
        // carry.
        Marking(t).Picture.PictureIndex = static_cast<int32_t>(t + 1);
    }
    project::CopyBasePlate();

    // Another project: the pictures are released.
    UsePrinterProject();
    // A different file name makes this another project for the paste.
    CurrentProjectRecord().FileName = (folder / "Other.mpr").string();
    project::PasteBasePlateCopy();
    for (const MarkingRecord& marking : CurrentBasePlateRecord().Segments.at(0).Labels.at(0).Markings) {
        EXPECT_EQ(marking.HasPicture, FlagFalse);
        EXPECT_EQ(marking.Picture.PictureIndex, -1);
    }

    // The own project after a save dropped picture 0: the pictures follow their files.
    CurrentProject = 0;
    // The holders are rebuilt for project 0 before its folder is updated. Emptying the pictures
    // does not discard the copied base plate, which is pasted below.
    Images::RemovePictures();
    Images::LoadPictures();
    Images::UpdatePictureFolder();
    ASSERT_EQ(Projects.at(0).Pictures, (std::vector<std::string>{first, second}));
    project::PasteBasePlateCopy();
    const auto& pasted = CurrentBasePlateRecord().Segments.at(0).Labels.at(0).Markings;
    EXPECT_EQ(CurrentBasePlate, 1);
    // The copied numbers 1 and 2 are out of date; matched by file, they become 0 and 1. Taken over
    // unchanged, 1 would show the wrong picture and 2 would lie outside the table.
    EXPECT_EQ(pasted.at(0).Picture.PictureIndex, 0);
    EXPECT_EQ(pasted.at(1).Picture.PictureIndex, 1);
    EXPECT_EQ(pasted.at(1).HasPicture, FlagTrue);
}

} // namespace
