/*
 * Exercises the import of pictures into the project's picture folder and the cleanup of that
 * folder before a save. An import writes a bitmap and a copy turned by a quarter, registers one of
 * them in the project's table and creates a holder named after its index. The cleanup drops table
 * entries that no marking uses, deletes their files, renumbers the rest and adjusts markings and
 * holders to match. Table, markings and holders share the same index, so the tests check them
 * together. The last tests carry a project to another folder and expect its pictures to follow.
 */
#include "view/ImagesFiles.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "projectfiles/FileAccessProjects.h"
#include "shell/Messages.h"
#include "tests/view/ImagesSupport.h"
#include "view/ImagesHolders.h"
#include "view/ImagesPictures.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Images::Holders;

class ImagesFilesTest : public ImagesTest {
protected:
    // The picture folder lies beside the project file and bears its name without the extension:
    // Job.mpr has Job.
    fs::path PictureFolder() const { return folder / "Job"; }
    std::string InFolder(const std::string& name) const { return (PictureFolder() / name).string(); }
    // Queues the picked file before the import asks for it, and returns the picture's number, or
    // -1 when nothing was imported.
    int32_t Import(const std::string& picked) {
        dialogs->fileDialog->Then(picked);
        return Images::ImportPicture();
    }
};

TEST_F(ImagesFilesTest, ImportWritesTheBitmapAndItsTurnedCopy) {
    // The name loses its last four characters, whatever the extension: "logo.jpg" gives "logo",
    // while "photo.jpeg" gives "photo." and so the file "photo..bmp". An endless printer registers
    // the turned copy, the other device the upright bitmap; both files are written in either case.
    struct Case {
        const char* deviceType;
        const char* picked;
        const char* base;
        const char* entryExtension;
    };
    for (const Case& c :
         {Case{"Printer A4", "logo.jpg", "logo", ".bmp"}, Case{"Printer Endless", "logo.jpg", "logo", ".rot"},
          Case{"Printer A4", "photo.jpeg", "photo.", ".bmp"}}) {
        ResetProjectState();
        Images::RemovePictures();
        // The folder must be emptied between the cases. A logo.bmp left from the first would be
        // unknown to the new project's table, and the import would then choose another name beside
        // it.
        fs::remove_all(PictureFolder());
        UsePrinterProject(c.deviceType);
        const std::string picked = WritePicture(c.picked, 30, 20, "JPG");
        EXPECT_EQ(Import(picked), 0) << c.deviceType << c.picked;
        const std::string base = InFolder(c.base);
        EXPECT_TRUE(fs::exists(base + ".bmp")) << base;
        EXPECT_TRUE(fs::exists(base + ".rot")) << base;
        EXPECT_EQ(CurrentProjectRecord().Pictures, std::vector<std::string>{base + c.entryExtension});
        EXPECT_EQ(QImage(QString::fromStdString(base + ".bmp"), "BMP").size(), QSize(30, 20));
        // A quarter turn swaps the sides, 30 x 20 becoming 20 x 30.
        EXPECT_EQ(QImage(QString::fromStdString(base + ".rot"), "BMP").size(), QSize(20, 30));
        EXPECT_NE(Holders().Find("Image0"), nullptr);
    }
    const Dialogs::FileDialogRequest& asked = dialogs->fileDialog->Asked().at(0);
    EXPECT_EQ(asked.kind, Dialogs::FileDialogRequest::Kind::Open);
    EXPECT_NE(asked.filter.find("*.jpg"), std::string::npos);
}

TEST_F(ImagesFilesTest, CancelNeverSavedAndBadFilesImportNothing) {
    ProjectRecord& project = UsePrinterProject();
    dialogs->fileDialog->Then(std::nullopt);
    EXPECT_EQ(Images::ImportPicture(), -1);

    // The extension promises a picture but the content is plain text, so the import fails while
    // reading, with msg133.
    const std::string notPicture = (folder / "readme.png").string();
    {
        std::FILE* file = std::fopen(notPicture.c_str(), "w");
        std::fputs("text", file);
        std::fclose(file);
    }
    EXPECT_EQ(Import(notPicture), -1);
    EXPECT_EQ(MessageKeys(), std::vector<std::string>{"msg133"});
    EXPECT_EQ(project.LastPicture, -1);
    EXPECT_TRUE(Holders().Empty());

    // A project never saved (its default name, or renamed without a folder): No, or a failed save.
    const std::string picked = WritePicture("logo.png", 4, 4);
    for (const char* name : {"Project 1.mpr", "Renamed.mpr"}) {
        project.FileName = name;
        dialogs->messageBox->Then(Messages::IdNo);
        EXPECT_EQ(Import(picked), -1) << name;
        dialogs->messageBox->Then(Messages::IdYes);
        // Two file dialogs follow each other here: the first answer picks the picture, the second
        // belongs to the save dialog opened after Yes.
        dialogs->fileDialog->Then(picked).Then(std::nullopt); // the save dialog is cancelled
        EXPECT_EQ(Images::ImportPicture(), -1) << name;
    }
    // The recorded keys add up over the whole test: msg133 from the text file, then msg113 for two
    // names with two attempts each.
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"msg133", "msg113", "msg113", "msg113", "msg113"}));
    // The names carry no folder, so a picture folder created by mistake would appear in the
    // working directory.
    EXPECT_FALSE(fs::exists("Project 1"));
    EXPECT_FALSE(fs::exists("Renamed"));
    EXPECT_EQ(project.LastPicture, -1);
}

TEST_F(ImagesFilesTest, ASecondPictureOfTheSameNameAsks) {
    ProjectRecord& project = UsePrinterProject();
    ASSERT_EQ(Import(WritePicture("logo.png", 30, 20)), 0);
    fs::create_directories(folder / "other");
    const std::string other = WritePicture("other/logo.png", 8, 6);

    // No keeps the registered picture and still succeeds: the existing number comes back and the
    // files stay as they were.
    dialogs->messageBox->Then(Messages::IdNo);
    EXPECT_EQ(Import(other), 0);
    EXPECT_EQ(QImage(QString::fromStdString(InFolder("logo.bmp"))).size(), QSize(30, 20));

    // Cancel gives up the import, which differs from No in returning -1.
    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_EQ(Import(other), -1);

    dialogs->messageBox->Then(Messages::IdYes);
    EXPECT_EQ(Import(other), 0);
    EXPECT_EQ(QImage(QString::fromStdString(InFolder("logo.bmp"))).size(), QSize(8, 6));
    EXPECT_EQ(QImage(QString::fromStdString(InFolder("logo.rot"))).size(), QSize(6, 8));
    // The number stays 0 after the replacement, so the holder has to be refreshed too; otherwise
    // it would go on showing the old 30 x 20 image.
    EXPECT_EQ(Holders().Find("Image0")->size(), QSize(8, 6));
    EXPECT_EQ(dialogs->messageBox->Asked().at(0).text, "msg132|logo");

    // The registered file itself: its number, no question.
    EXPECT_EQ(Import(InFolder("logo.bmp")), 0);
    // Still the three questions from above, so this import asked none.
    EXPECT_EQ(MessageKeys().size(), 3U);
    EXPECT_EQ(project.LastPicture, 0);
}

TEST_F(ImagesFilesTest, TheTurnedCopyGoesCounterClockwise) {
    UsePrinterProject();
    // Six different colours in an oblong picture tell a quarter turn from its opposite and from a
    // mirrored one, which the size alone could not.
    QImage source(3, 2, QImage::Format_RGB888);
    const QColor colors[2][3] = {{Qt::red, Qt::green, Qt::blue}, {Qt::cyan, Qt::magenta, Qt::yellow}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.setPixelColor(x, y, colors[y][x]);
    const std::string base = (folder / "tiny").string();
    ASSERT_TRUE(source.save(QString::fromStdString(base + ".bmp"), "BMP"));
    // Takes the path without extension, reads the ".bmp" and writes the ".rot" beside it.
    ASSERT_TRUE(Images::CreateRotatedPicture(base));
    const QImage turned(QString::fromStdString(base + ".rot"), "BMP");
    ASSERT_EQ(turned.size(), QSize(2, 3));
    // The top row is the source's right column read from the top; the left column its top row.
    EXPECT_EQ(turned.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(turned.pixelColor(1, 0), QColor(Qt::yellow));
    EXPECT_EQ(turned.pixelColor(0, 2), QColor(Qt::red));
    EXPECT_EQ(turned.pixelColor(1, 2), QColor(Qt::cyan));
    // Without a bitmap to read, the result is false.
    EXPECT_FALSE(Images::CreateRotatedPicture((folder / "none").string()));
}

// A folder of the user's own that happens to be the picture folder: the import writes beside the
// user's files under a name of its own, and the cleanup before a save deletes none of them.
TEST_F(ImagesFilesTest, TheUsersOwnFilesInThePictureFolderStay) {
    ProjectRecord& project = UsePrinterProject();
    fs::create_directories(PictureFolder());
    const std::string painting = WritePicture("Job/painting.bmp", 12, 9, "BMP");
    const std::string notes = WritePicture("Job/notes.rot", 3, 3, "BMP");
    const std::string picked = WritePicture("painting.png", 5, 4);

    EXPECT_EQ(Import(picked), 0);
    // painting.bmp exists but is not in the project's table, so it counts as the user's and the
    // import moves on to "painting (2)".
    EXPECT_EQ(project.Pictures, std::vector<std::string>{InFolder("painting (2).bmp")});
    EXPECT_EQ(QImage(QString::fromStdString(painting)).size(), QSize(12, 9));
    EXPECT_TRUE(MessageKeys().empty());
    // The user's own file picked: the picture of that name is the program's "(2)", which the user
    // agrees to replace; the user's file itself is never written over.
    dialogs->messageBox->Then(Messages::IdYes);
    EXPECT_EQ(Import(painting), 0);
    EXPECT_EQ(MessageKeys(), std::vector<std::string>{"msg132"});
    // The new size shows that the program's copy was replaced: 5 x 4 before, 12 x 9 now.
    EXPECT_EQ(QImage(QString::fromStdString(InFolder("painting (2).bmp"))).size(), QSize(12, 9));
    EXPECT_EQ(QImage(QString::fromStdString(painting)).size(), QSize(12, 9));

    // No marking uses either picture: the cleanup takes the program's pairs and nothing else.
    Images::UpdatePictureFolder();
    EXPECT_EQ(project.LastPicture, -1);
    EXPECT_FALSE(fs::exists(InFolder("painting (2).bmp")));
    EXPECT_FALSE(fs::exists(InFolder("painting (2).rot")));
    EXPECT_TRUE(fs::exists(painting));
    EXPECT_TRUE(fs::exists(notes));
    // The folder stays because the user's files are still in it.
    EXPECT_TRUE(fs::exists(PictureFolder()));
}

class ImagesCleanupTest : public ImagesFilesTest {
protected:
    // Imports the pictures and puts picture n on marking n.
    void ImportOnMarkings(const std::vector<std::string>& names) {
        for (size_t n = 0; n < names.size(); ++n) {
            // Works only on an empty table, where the n-th import gets number n, and for no more
            // names than there are markings. A failed ASSERT leaves just this helper, not the
            // calling test.
            ASSERT_EQ(Import(WritePicture(names[n], 10, 10)), static_cast<int32_t>(n));
            Marking(n).HasPicture = FlagTrue;
            Marking(n).Picture.PictureIndex = static_cast<int32_t>(n);
        }
    }
};

TEST_F(ImagesCleanupTest, KeepsFilesInUseAndDropsTheRest) {
    ProjectRecord& project = UsePrinterProject();
    ImportOnMarkings({"logo.png", "logo2.png"});
    // A turned entry keeps its ".bmp"; logo's entry goes while logo2 keeps logo's files.
    project.Pictures.at(1) = InFolder("logo2.rot");
    Images::ReleasePicture(Marking(0));
    // Records a step so that the empty undo list checked at the end is the work of the update.
    UndoRedo::SaveUndoState("mnuUndoInsertPicture");
    Images::UpdatePictureFolder();
    // Marking 0 was released, so logo has no entry any more. Its files stay because the name of
    // logo2, still in use, begins with the same text.
    EXPECT_TRUE(fs::exists(InFolder("logo.bmp")));
    EXPECT_TRUE(fs::exists(InFolder("logo2.bmp")));
    EXPECT_EQ(project.Pictures, std::vector<std::string>{InFolder("logo2.rot")});
    EXPECT_EQ(project.LastPicture, 0);
    // Dropping entry 0 moves logo2 from 1 to 0, and its marking and holder move with it.
    EXPECT_EQ(Marking(1).Picture.PictureIndex, 0);
    EXPECT_EQ(Holders().Names(), std::vector<std::string>{"Image0"});
    // The steps recorded before the renumbering are discarded.
    EXPECT_EQ(UndoRedo::projectUndoIndex, -1);
}

TEST_F(ImagesCleanupTest, RenumbersAfterAnUnusedFirstEntryAndRemovesTheLastPicture) {
    ProjectRecord& project = UsePrinterProject();
    ImportOnMarkings({"first.png", "second.png"});
    Images::ReleasePicture(Marking(0));
    Images::UpdatePictureFolder();
    EXPECT_FALSE(fs::exists(InFolder("first.bmp")));
    EXPECT_FALSE(fs::exists(InFolder("first.rot")));
    EXPECT_EQ(project.Pictures, std::vector<std::string>{InFolder("second.bmp")});
    EXPECT_EQ(Marking(1).Picture.PictureIndex, 0);
    EXPECT_EQ(Marking(1).HasPicture, FlagTrue);

    Images::ReleasePicture(Marking(1));
    Images::UpdatePictureFolder();
    EXPECT_TRUE(project.Pictures.empty());
    EXPECT_EQ(project.LastPicture, -1);
    // Once the last picture is gone and nothing else lies in the folder, the folder itself is
    // removed.
    EXPECT_FALSE(fs::exists(PictureFolder()));
    EXPECT_TRUE(fs::exists(folder / "first.png")); // nothing outside the picture folder is touched
}

TEST_F(ImagesCleanupTest, AProjectCopiedElsewhereKeepsItsPictures) {
    ProjectRecord& project = UsePrinterProject();
    ImportOnMarkings({"logo.png"});
    // The project file and its folder copied by hand to another place.
    const fs::path copy = folder / "copy";
    fs::create_directories(copy);
    fs::copy(PictureFolder(), copy / "Job");
    project.FileName = (copy / "Job.mpr").string();
    // LoadPictures skips entries that already have a holder, so the holders must go first for the
    // entry to be looked up again.
    Images::RemovePictures();
    Images::LoadPictures();
    Images::UpdatePictureFolder();
    // The entry now points into the copy, although the original file still exists at the old path.
    EXPECT_EQ(project.Pictures, std::vector<std::string>{(copy / "Job" / "logo.bmp").string()});
    EXPECT_TRUE(fs::exists(copy / "Job" / "logo.bmp"));
    EXPECT_EQ(Marking(0).Picture.PictureIndex, 0);
    EXPECT_TRUE(MessageKeys().empty());
}

// The project file and its picture folder moved together outside the program, the old folder gone:
// opening the moved file, creating the holders and saving keep every picture.
TEST_F(ImagesCleanupTest, AMovedProjectKeepsItsPicturesThroughOpenAndSave) {
    UsePrinterProject();
    ImportOnMarkings({"logo.png", "seal.png"});
    // Makes the save run the picture cleanup, which is the step that could lose pictures whose
    // paths are out of date.
    FileAccess::SetUpdatePictureFolder(Images::UpdatePictureFolder);
    ASSERT_TRUE(FileAccess::SaveProjectToFile());
    const fs::path moved = folder / "moved";
    fs::create_directories(moved);
    fs::copy(folder / "Job.mpr", moved / "Job.mpr");
    fs::copy(PictureFolder(), moved / "Job");
    // With the old folder gone, the paths stored in the project file lead nowhere, and only the
    // moved folder can supply the pictures.
    fs::remove_all(PictureFolder());

    Images::RemovePictures();
    // The moved file is opened into a fresh project slot, which has to be the current one before
    // the call.
    Projects.emplace_back();
    LastProject = static_cast<int16_t>(Projects.size() - 1);
    CurrentProject = LastProject;
    ASSERT_TRUE(FileAccess::OpenProjectFromFile((moved / "Job.mpr").string()));
    // Has to come before the save: it points the entries into the moved folder, so that the
    // cleanup meets valid paths.
    Images::LoadPictures();
    ASSERT_TRUE(FileAccess::SaveProjectToFile());
    // The hook is shared by the whole program and would otherwise stay active for later tests.
    FileAccess::SetUpdatePictureFolder({});
    const std::vector<std::string> expected{(moved / "Job" / "logo.bmp").string(),
                                            (moved / "Job" / "seal.bmp").string()};
    EXPECT_EQ(CurrentProjectRecord().Pictures, expected);
    for (const std::string& path : expected)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(Marking(1).Picture.PictureIndex, 1);
    EXPECT_TRUE(MessageKeys().empty());
}

} // namespace
