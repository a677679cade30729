// Reading, checking and safely writing project files through FileAccess, and the model's open and
// save commands over them.

#include "projectfiles/FileAccessProjects.h"

#include "data/DataState.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "platform/files/SafeSave.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "projectfiles/FileAccessProjectCopies.h"
#include "projectfiles/ProjectFileFormat.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/platform/db/ScratchDb.h"
#include "tests/projectfiles/FileBytes.h"
#include "tests/projectfiles/OldLayoutWriter.h"
#include "tests/projectfiles/ProjectFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The four project-file services as the program installs them, over the recording neighbours.
class FileNeighbours : public RecordingNeighbours {
public:
    // These overrides send the model's file commands into the real FileAccess functions instead of
    // recording them, so a test that calls project::SaveProject or project::OpenProject goes
    // through to files on disk.
    bool OpenProjectFromFile(const std::string& path) override {
        return FileAccess::OpenProjectFromFile(path);
    }
    bool CheckProjectFonts() override { return FileAccess::CheckProjectFonts(); }
    bool SaveProjectToFile() override { return FileAccess::SaveProjectToFile(); }
    bool CopyProjectPictures(const std::string& oldPath, const std::string& newPath) override {
        return FileAccess::CopyProjectPictures(oldPath, newPath);
    }
    // The cursor switches and the recent-file updates land in the same calls list, so a test can
    // check their order as well as their presence. An hourglass that is not taken back shows as a
    // "Busy" without its "NotBusy".
    void SetBusyCursor(bool busy) override { calls.push_back(busy ? "Busy" : "NotBusy"); }
    void UpdateRecentFiles(const std::string& file, bool insert) override {
        calls.push_back((insert ? "Recent+ " : "Recent- ") + file);
    }
};

// Fixture that runs FileAccess on real files in a scratch folder while message boxes, machine
// settings and fonts are scripted. A test either calls AddSlot and opens a file into that slot, or
// pushes a record into Projects, sets CurrentProject and LastProject to its index and saves it.
class ProjectFilesTest : public ModelTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so the base fixture works with these forwarding
        // neighbours from its first step.
        neighbours = files;
        ModelTest::SetUp();
        // An empty settings store. With no code page set, saving uses 1252, which is why the tests
        // can compare a saved file with ProjectFile::Write(..., 1252, ...).
        auto machine = std::make_unique<Registry::MachineSettingsMemory>();
        Registry::Install(std::move(machine));
        AppTitle = "Norvane";
        // Opening a project gives each base plate this zoom, so the expected records below repeat
        // 0.25.
        DefaultZoom = 0.25F;
        DeviceTypeListForTest({"Plotter A3", "Printer A4", "Rizavura D3"});
        // The star marks where the program puts the file, program or font name. The texts are kept
        // short and distinct, so a test can build the whole expected box text from a path and one
        // of these endings.
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"msg000", "Not found: *"},
                 {"msg064", "No project file of *"},
                 {"msgNoProjectFile", "* is empty. Open another."},
                 {"msgProjectDamaged", "* is damaged. Open a copy."},
                 {"msgProjectUnreadable", "* cannot be read."},
                 {"msgSaveFolderLocked", "* folder is locked. Save as."},
                 {"msgSaveFileLocked", "* is write-protected. Save as."},
                 {"msgSaveFailed", "* not saved. Save again."},
                 {"msg134", "Delete?"},
                 {"msg139", "Replace * ?"},
                 {"msg153", "Font * missing"}})
            MessageTexts.Add(key, text);
        // The two font lists share no name, so whether a font is accepted tells which list the
        // check looked in.
        PlotterFontList = {"Hershey Simplex", "Hershey Duplex"};
        TrueTypeFontList.Clear();
        TrueTypeFontList.Add("Arial", "Arial");
        UserDataFolder = folder.Path().string();
    }
    // The write call and the picture update are process-wide hooks, and tests install lambdas that
    // hold references to their own locals. They must be emptied here, or a later test would call
    // into variables that no longer exist.
    void TearDown() override {
        SafeSave::SetWriteCall({});
        FileAccess::SetUpdatePictureFolder({});
        ModelTest::TearDown();
        Registry::Install(nullptr);
        UserDataFolder.clear();
    }

    // A slot appended and made current as the model's open command does, holding a sentinel.
    void AddSlot() {
        Projects.push_back(ProjectRecord());
        Projects.back().FileName = "sentinel";
        // LastProject is the index of the last record, not a count: with one record it is 0.
        LastProject = static_cast<int16_t>(Projects.size() - 1);
        CurrentProject = LastProject;
    }
    // The project is taken by value, so the path goes into the file while the caller's record
    // keeps its own name. The result of Write is dereferenced unchecked, so the project must be
    // one that code page 1252 can hold. The bytes are put on disk directly, without
    // SaveProjectToFile, which leaves the opening tests independent of saving.
    fs::path WriteProject(const std::string& name, ProjectRecord project) {
        const fs::path path = folder.Path() / name;
        project.FileName = path.string();
        std::string reason;
        Spit(path, *ProjectFile::Write(project, 1252, reason));
        return path;
    }
    // Gives an empty text when no box was shown, so a comparison fails with a readable message
    // instead of reading the back of an empty list.
    std::string LastBoxText() const { return BoxTexts().empty() ? "" : BoxTexts().back(); }
    std::string LastBoxDetails() const {
        return dialogs->messageBox->Asked().empty() ? "" : dialogs->messageBox->Asked().back().details;
    }
    std::string LastBoxTitle() const {
        return dialogs->messageBox->Asked().empty() ? "" : dialogs->messageBox->Asked().back().title;
    }
    // Names with a leading dot are listed too, which is how a temporary file left by a save comes
    // to light.
    std::vector<std::string> FilesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted before they are
        // compared with a literal list. Dot names come before capital letters.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Kept under its own type next to the base fixture's pointer to the same object, so tests can
    // read and clear calls directly.
    std::shared_ptr<FileNeighbours> files = std::make_shared<FileNeighbours>();
    TestDb::ScratchFolder folder;
};

TEST_F(ProjectFilesTest, FilesThatAreNoProjectAreRefusedAndTheSlotIsKept) {
    const fs::path dir = folder.Path();
    // Only the first 27 bytes of the header. A file this short gets two messages in one box, the
    // one on the wrong kind of file and the one on an empty file, with the size in the details.
    Spit(dir / "short.mpr", std::string(ProjectFile::Header52.substr(0, 27)));
    // The hundred zero bytes make this file and the next long enough to be judged by their header
    // text. A small first letter or version 5.3 is enough for a refusal.
    Spit(dir / "lower.mpr", "quillenstrand 5.2 DataFormat" + std::string(100, '\0'));
    Spit(dir / "v53.mpr", "Quillenstrand 5.3 DataFormat" + std::string(100, '\0'));
    Spit(dir / "empty.mpr", "");
    Spit(dir / "plain.txt", "text");
    const std::string full = Slurp(WriteProject("full.mpr", Fixtures::FullProject()));
    // The header and most of the record are intact and just the last 7 bytes are gone, so the
    // reader gets into the record before it meets the damage and can name an offset.
    Spit(dir / "cut.mpr", full.substr(0, full.size() - 7));
    fs::create_directory(dir / "folder.mpr");
    // The box names the file and says what to do; what the reader found stays in its details.
    // Files that never end or end far away: none is read on.
    ASSERT_EQ(::mkfifo((dir / "fifo.mpr").c_str(), 0600), 0);
    // Opening a FIFO for reading blocks while nobody writes to it, and /dev/zero never reports an
    // end. The kind of file therefore has to be checked, through the link, before reading starts;
    // otherwise this test would hang.
    fs::create_symlink("/dev/zero", dir / "zero.mpr");
    Spit(dir / "huge.mpr", std::string(ProjectFile::Header52));
    // 257 shifted left by 20 is 269,484,032 bytes, or 257 MiB. The header is right, so the size
    // alone causes the refusal.
    fs::resize_file(dir / "huge.mpr", std::uintmax_t{257} << 20);
    // Both strings are looked for as parts of what the box shows. An empty details string matches
    // anything, so the two "Not found" cases check nothing there.
    struct Case {
        fs::path path;
        std::string text;
        std::string details;
    } cases[] = {
        // The message names the cause; no system text follows the name.
        {dir / "missing.mpr", "Not found: " + (dir / "missing.mpr").string(), ""},
        {dir / "plain.txt" / "x.mpr", "Not found: " + (dir / "plain.txt" / "x.mpr").string(), ""},
        {dir / "short.mpr",
         "No project file of Norvane\n\n" + (dir / "short.mpr").string() + " is empty. Open another.",
         "27 bytes"},
        {dir / "lower.mpr", "No project file of Norvane", "do not begin with a project file header"},
        {dir / "v53.mpr", "No project file of Norvane", "header"},
        {dir / "empty.mpr", (dir / "empty.mpr").string() + " is empty. Open another.", "0 bytes"},
        {dir / "folder.mpr", (dir / "folder.mpr").string() + " cannot be read.", "not a regular file"},
        {dir / "fifo.mpr", (dir / "fifo.mpr").string() + " cannot be read.", "not a regular file"},
        {dir / "zero.mpr", (dir / "zero.mpr").string() + " cannot be read.", "not a regular file"},
        {dir / "huge.mpr", (dir / "huge.mpr").string() + " cannot be read.", "more than the program reads"},
        {dir / "cut.mpr", (dir / "cut.mpr").string() + " is damaged. Open a copy.", ", offset "},
    };
    // One slot serves all cases. A refused file must not write into it, not even a part of what
    // was read, so the sentinel is checked after each one.
    AddSlot();
    for (const auto& c : cases) {
        EXPECT_FALSE(FileAccess::OpenProjectFromFile(c.path.string())) << c.path;
        EXPECT_NE(LastBoxText().find(c.text), std::string::npos) << c.path << ": " << LastBoxText();
        // These are the system's texts for a missing file and for a path that runs through a plain
        // file. The operator sees the same "Not found" for both.
        for (const char* system : {"No such file or directory", "Not a directory"})
            EXPECT_EQ(LastBoxText().find(system), std::string::npos) << c.path << ": " << LastBoxText();
        EXPECT_NE(LastBoxDetails().find(c.details), std::string::npos) << c.path << ": " << LastBoxDetails();
        EXPECT_EQ(LastBoxTitle(), "Norvane") << c.path;
        EXPECT_EQ(CurrentProjectRecord().FileName, "sentinel");
    }
    // The damage's offset and its reason, under the procedure that met it.
    EXPECT_NE(LastBoxDetails().find("Error 321: " + (dir / "cut.mpr").string() + ", offset "),
              std::string::npos);
    // This check and the one before it look at the last box shown, so cut.mpr has to remain the
    // last entry of the table.
    EXPECT_NE(LastBoxDetails().find("Error in FileAccess.OpenProjectFromFile"), std::string::npos);
}

TEST_F(ProjectFilesTest, OpeningKeepsTheStoredFlagAtItsPathAndResetsTheViews) {
    ProjectRecord stored = Fixtures::FullProject();
    // WriteProject stores the path the file is opened from, and in that case the stored flag is
    // kept. FlagFalse makes a flag raised by opening visible.
    stored.Modified = FlagFalse;
    const fs::path path = WriteProject("Plant.mpr", stored);
    AddSlot();
    ASSERT_TRUE(FileAccess::OpenProjectFromFile(path.string()));
    ProjectRecord expected = stored;
    expected.FileName = path.string();
    // View positions and zoom are not taken over from the file: opening sets them to 0 and to
    // DefaultZoom, and the expected record follows that.
    for (auto& plate : expected.BasePlates) {
        plate.ViewX = plate.ViewY = 0;
        plate.Zoom = 0.25F;
    }
    EXPECT_EQ(CurrentProjectRecord(), expected);

    // The copy still holds the path of Plant.mpr inside. Opened under another path, it takes the
    // new path and counts as modified, since its stored name no longer fits.
    fs::copy_file(path, folder.Path() / "Copy.mpr");
    const fs::path cwd = fs::current_path();
    fs::current_path(folder.Path());
    // The result is kept in a variable and checked after the working folder is restored. An ASSERT
    // between the two changes would return from the test and leave the process in the scratch
    // folder.
    const bool opened = FileAccess::OpenProjectFromFile("Copy.mpr");
    fs::current_path(cwd);
    ASSERT_TRUE(opened);
    // The relative name has become a full path, so the record still points to its file after the
    // working folder changes.
    EXPECT_EQ(CurrentProjectRecord().FileName, (folder.Path() / "Copy.mpr").string());
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
}

TEST_F(ProjectFilesTest, OldFilesAreConvertedUnderTheHourglass) {
    ProjectRecord old = Fixtures::LargeProject(2, 1);
    old.FileName = (folder.Path() / "Old.mpr").string();
    Spit(old.FileName, OldLayout::Write50(old));
    AddSlot();
    ASSERT_TRUE(FileAccess::OpenProjectFromFile(old.FileName));
    EXPECT_EQ(CurrentProjectRecord().BasePlates[0].Zoom, 0.25F);
    EXPECT_EQ(files->calls, (std::vector<std::string>{"Busy", "NotBusy"}));

    // A LastBasePlate of 3 makes the 5.1 conversion fail. The box title then names the conversion
    // procedure, and the cursor has to be switched back on this failing path too.
    old.LastBasePlate = 3;
    Spit(old.FileName, OldLayout::Write51(old));
    files->calls.clear();
    EXPECT_FALSE(FileAccess::OpenProjectFromFile(old.FileName));
    EXPECT_EQ(LastBoxTitle(), "Error in FileAccess.ConvertProjectFile51");
    EXPECT_EQ(files->calls, (std::vector<std::string>{"Busy", "NotBusy"}));
}

// Nothing belongs after the project record: other bytes there are damage the operator is warned of,
// and the project opens as it was read, of the current layout and of an old one alike.
TEST_F(ProjectFilesTest, BytesAfterTheRecordAreWarnedOfAndTheProjectOpensAsRead) {
    ProjectRecord stored = Fixtures::FullProject();
    stored.Modified = FlagFalse;
    const std::string current = Slurp(WriteProject("Plant.mpr", stored));
    ProjectRecord old = Fixtures::LargeProject(2, 1);
    old.FileName = (folder.Path() / "Old.mpr").string();
    const std::string old50 = OldLayout::Write50(old);
    std::string noise(1 << 20, '\0');
    // A fixed formula instead of random numbers, so a failure can be repeated with the same bytes.
    // For i = 1 it gives 7919 >> 3 = 989, of which the low byte, 221, is kept.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) >> 3);
    const struct {
        const char* what;
        std::string bytes;
        // The offset at which the record ends, equal to the size of the file before anything was
        // added. In the old layout it counts the bytes of the old file, not of the converted
        // project: "tail" is reported as 4 bytes after old50.size().
        std::size_t recordEnd;
    } cases[] = {
        {"one byte", current + "x", current.size()},
        {"a megabyte of noise", current + noise, current.size()},
        {"a second copy of the project", current + current, current.size()},
        {"an old layout", old50 + "tail", old50.size()},
    };
    MessageTexts.Add("msgProjectTrailing", "* holds more than the project.");
    AddSlot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder.Path() / (c.what + std::string(".mpr"));
        Spit(path, c.bytes);
        // The number of boxes before the call, so that exactly one warning per file is shown, not
        // merely at least one.
        const std::size_t boxes = BoxTexts().size();
        ASSERT_TRUE(FileAccess::OpenProjectFromFile(path.string()));
        ASSERT_EQ(BoxTexts().size(), boxes + 1);
        EXPECT_EQ(LastBoxText(), path.string() + " holds more than the project.");
        EXPECT_EQ(LastBoxTitle(), "Norvane");
        EXPECT_EQ(LastBoxDetails(), path.string() + ", offset " + std::to_string(c.recordEnd) + ": " +
                                        std::to_string(c.bytes.size() - c.recordEnd) +
                                        " bytes after the project record");
    }
    ProjectRecord expected = stored;
    expected.FileName = (folder.Path() / "a second copy of the project.mpr").string();
    // The bytes were written for Plant.mpr and are opened under another name, so the project
    // counts as modified although the stored flag is FlagFalse.
    expected.Modified = FlagTrue;
    for (auto& plate : expected.BasePlates) {
        plate.ViewX = plate.ViewY = 0;
        plate.Zoom = 0.25F;
    }
    // The loop ended with the old-layout project in the slot. Opening this file once more puts the
    // current-layout project there, so the whole record can be compared.
    Spit(expected.FileName, current + current);
    ASSERT_TRUE(FileAccess::OpenProjectFromFile(expected.FileName));
    EXPECT_EQ(CurrentProjectRecord(), expected) << "the project as the record holds it, nothing of the rest";
    // A file that ends with its record opens without a word.
    const std::size_t boxes = BoxTexts().size();
    ASSERT_TRUE(FileAccess::OpenProjectFromFile((folder.Path() / "Plant.mpr").string()));
    EXPECT_EQ(BoxTexts().size(), boxes);
}

// On the plotter a filled marking needs a font of the plotter list, and an unfilled one passes
// with an unknown font. On the printer the font must be in the TrueType list, and its case counts:
// "arial" is refused where "Arial" passes. Rizavura D3 refuses Arial as the plotter does.
TEST_F(ProjectFilesTest, FontsAreCheckedByTheDeviceClass) {
    struct Case {
        const char* deviceType;
        const char* font;
        Flag filled;
        bool opens;
    } cases[] = {
        {"Plotter A3", "Arial", FlagTrue, false},   {"Printer A4", "Arial", FlagTrue, true},
        {"Rizavura D3", "Arial", FlagTrue, false},  {"Plotter A3", "Unknown", FlagFalse, true},
        {"Printer A4", "Unknown", FlagTrue, false}, {"Plotter A3", "Hershey Duplex", FlagTrue, true},
        {"Printer A4", "arial", FlagTrue, false},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty project list; without this the record pushed next would
        // not be at index 0, which the following line makes current.
        ResetProjectState();
        Projects.push_back(Fixtures::LargeProject(2, 1));
        CurrentProject = LastProject = 0;
        // The second marking of the label is the one changed, so the check has to go on past the
        // first marking to find it.
        auto& marking = CurrentProjectRecord().BasePlates[0].Segments[0].Labels[0].Markings[1];
        CurrentProjectRecord().DeviceType = c.deviceType;
        marking.Format.FontName = c.font;
        marking.Filled = c.filled;
        const std::size_t boxes = BoxTexts().size();
        EXPECT_EQ(FileAccess::CheckProjectFonts(), c.opens) << c.deviceType << " " << c.font;
        // The font name replaces the star together with its quotation marks. A project that passes
        // must not show a box at all.
        if (!c.opens)
            EXPECT_EQ(LastBoxText(), std::string("Font \"") + c.font + "\" missing");
        else
            EXPECT_EQ(BoxTexts().size(), boxes);
    }
}

TEST_F(ProjectFilesTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    // The file on disk holds a different project from the one saved over it below, so a partial or
    // early replacement would change its bytes.
    const fs::path path = WriteProject("Plant.mpr", Fixtures::LargeProject(3, 2));
    ::chmod(path.c_str(), 0640);
    const std::string before = Slurp(path);
    Projects.push_back(Fixtures::FullProject());
    CurrentProject = LastProject = 0;
    CurrentProjectRecord().FileName = path.string();
    std::size_t written = 0;
    // Stands in for a disk that fills up. Each call takes at most 600 bytes, so the save must
    // carry on after a short write. The count goes 0, 600, 1200, and the third call finds more
    // than 1000 and fails with ENOSPC.
    SafeSave::SetWriteCall([&](int fd, const char* data, std::size_t size) -> ssize_t {
        if (written > 1000) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t done = ::write(fd, data, std::min<std::size_t>(size, 600));
        written += static_cast<std::size_t>(done);
        return done;
    });
    EXPECT_FALSE(FileAccess::SaveProjectToFile());
    EXPECT_EQ(LastBoxText(), path.string() + " not saved. Save again.");
    EXPECT_NE(LastBoxDetails().find("No space left on device"), std::string::npos) << LastBoxDetails();
    // The old file is untouched because the new bytes go to a temporary file first, and the folder
    // listing shows that this file is removed after the failure.
    EXPECT_EQ(Slurp(path), before);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Plant.mpr"});

    // With the real write call back, the same save succeeds. It replaces the file but must carry
    // over the old mode 0640, which a newly made temporary file does not have by itself.
    SafeSave::SetWriteCall({});
    ASSERT_TRUE(FileAccess::SaveProjectToFile());
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Plant.mpr"});
}

TEST_F(ProjectFilesTest, AFolderThatCannotBeWrittenToIsNamedWithWhatToDo) {
    // A folder without write permission (root writes into every folder), and a "folder" that is a file.
    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    Spit(folder.Path() / "plain.txt", "text");
    struct Case {
        fs::path folder;
        const char* error;
    } cases[] = {{locked, "Permission denied"}, {folder.Path() / "plain.txt", "Not a directory"}};
    Projects.push_back(Fixtures::LargeProject(1, 1));
    CurrentProject = LastProject = 0;
    for (const auto& c : cases) {
        // Root is not held back by the folder's mode, so the locked case would save successfully
        // there and is left out.
        if (c.folder == locked && ::geteuid() == 0)
            continue;
        CurrentProjectRecord().FileName = (c.folder / "Plant.mpr").string();
        EXPECT_FALSE(FileAccess::SaveProjectToFile());
        // Both causes get the same advice in the box, since the operator's way out is the same.
        // The system's own reason stays in the details.
        EXPECT_EQ(LastBoxText(), (c.folder / "Plant.mpr").string() + " folder is locked. Save as.");
        EXPECT_EQ(LastBoxTitle(), "Norvane");
        EXPECT_NE(LastBoxDetails().find("Error 75: cannot create a temporary file in " + c.folder.string() +
                                        ": " + c.error),
                  std::string::npos)
            << LastBoxDetails();
    }
    ::chmod(locked.c_str(), 0755);
}

TEST_F(ProjectFilesTest, AReadOnlyProjectStaysAndAKilledSavesTemporaryGoes) {
    const fs::path path = WriteProject("Plant.mpr", Fixtures::LargeProject(1, 1));
    const std::string before = Slurp(path);
    Projects.push_back(Fixtures::FullProject());
    CurrentProject = LastProject = 0;
    CurrentProjectRecord().FileName = path.string();
    ::chmod(path.c_str(), 0444);
    // Replacing a file by rename needs write permission on the folder, not on the file. The
    // refusal therefore has to come from a look at the file's own permission before anything is
    // replaced.
    EXPECT_FALSE(FileAccess::SaveProjectToFile());
    EXPECT_EQ(LastBoxText(), path.string() + " is write-protected. Save as.");
    EXPECT_NE(LastBoxDetails().find("cannot write over"), std::string::npos) << LastBoxDetails();
    EXPECT_EQ(Slurp(path), before);

    // What a save killed before its rename left, beside files that only look alike.
    ::chmod(path.c_str(), 0644);
    // The first name is the project's file name between dots with a six-character ending, and it
    // goes with the next successful save. "notes" has five characters, and the last name belongs
    // to another project; both stay.
    for (const char* name : {".Plant.mpr.a1B2c3", ".Plant.mpr.notes", ".Other.mpr.a1B2c3"})
        Spit(folder.Path() / name, "x");
    ASSERT_TRUE(FileAccess::SaveProjectToFile());
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::vector<std::string>{".Other.mpr.a1B2c3", ".Plant.mpr.notes", "Plant.mpr"}));
}

TEST_F(ProjectFilesTest, SavingThroughALinkKeepsTheLinkAndANewFileTakesTheUmask) {
    fs::create_directory(folder.Path() / "real");
    const fs::path real = WriteProject("real/Plant.mpr", Fixtures::LargeProject(1, 1));
    const fs::path link = folder.Path() / "Plant.mpr";
    // The link's target is relative to the folder of the link, not to the working folder, so the
    // save has to resolve it from there.
    fs::create_symlink("real/Plant.mpr", link);
    Projects.push_back(Fixtures::FullProject());
    CurrentProject = LastProject = 0;
    CurrentProjectRecord().FileName = link.string();
    ASSERT_TRUE(FileAccess::SaveProjectToFile());
    // A rename onto the link's own path would put a plain file in its place and leave the real
    // file old. The target must be found first and replaced in its own folder.
    EXPECT_TRUE(fs::is_symlink(link));
    std::string reason;
    EXPECT_EQ(Slurp(real), *ProjectFile::Write(CurrentProjectRecord(), 1252, reason));

    // A new file should get 0666 without the bits of the mask: with 027 that leaves 0640. The mask
    // belongs to the whole process, so it is put back before the ASSERT below can leave the test.
    const mode_t mask = ::umask(027);
    CurrentProjectRecord().FileName = (folder.Path() / "New.mpr").string();
    const bool saved = FileAccess::SaveProjectToFile();
    ::umask(mask);
    ASSERT_TRUE(saved);
    struct stat info {};
    ::stat(CurrentProjectRecord().FileName.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST_F(ProjectFilesTest, ThePictureUpdateRunsOnlyForProjectsWithPictures) {
    int updates = 0;
    FileAccess::SetUpdatePictureFolder([&] { ++updates; });
    Projects.push_back(Fixtures::LargeProject(1, 1));
    CurrentProject = LastProject = 0;
    CurrentProjectRecord().FileName = (folder.Path() / "A.mpr").string();
    ASSERT_TRUE(FileAccess::SaveProjectToFile());
    EXPECT_EQ(updates, 0);
    // LastPicture is an index, so 0 goes with one picture. The first save, without pictures, left
    // the count at 0; this one calls the hook once.
    CurrentProjectRecord().Pictures = {"p"};
    CurrentProjectRecord().LastPicture = 0;
    ASSERT_TRUE(FileAccess::SaveProjectToFile());
    EXPECT_EQ(updates, 1);
}

TEST_F(ProjectFilesTest, ATextTheCodePageCannotHoldFailsTheSave) {
    Projects.push_back(Fixtures::LargeProject(1, 1));
    CurrentProject = LastProject = 0;
    CurrentProjectRecord().FileName = (folder.Path() / "A.mpr").string();
    // Code page 1252 has no Cyrillic letters. The save must fail and name the text, not write
    // substitutes for it.
    CurrentProjectRecord().BasePlates[0].Caption = "Плата";
    EXPECT_FALSE(FileAccess::SaveProjectToFile());
    EXPECT_NE(LastBoxText().find("\"Плата\""), std::string::npos) << LastBoxText();
    // No file may be left behind under the project's name, not even an empty one.
    EXPECT_FALSE(fs::exists(CurrentProjectRecord().FileName));
}

// The setting is used when it is a code page the program accepts, as 1251 and 874 are. An empty
// value, 65001 and a negative number fall back to 1252.
TEST_F(ProjectFilesTest, TheCodePageIsAMachineSetting) {
    const struct {
        const char* value;
        int32_t codePage;
    } cases[] = {{"", 1252}, {"1251", 1251}, {"874", 874}, {"65001", 1252}, {"1252x", 1252}, {"-1", 1252}};
    for (const auto& c : cases) {
        auto machine = std::make_unique<Registry::MachineSettingsMemory>();
        // The value is set before the store is handed over, because the pointer is empty after the
        // move. A new store for each case keeps the previous value out.
        machine->Set("SOFTWARE\\norvane", "AnsiCodePage", c.value);
        Registry::Install(std::move(machine));
        EXPECT_EQ(FileAccess::AnsiCodePage(), c.codePage) << c.value;
    }
}

// The file is decoded by a separate Python script, so an error made alike in the program's writer
// and reader cannot hide.
TEST_F(ProjectFilesTest, AnIndependentDecoderReadsTheWrittenFile) {
    const ProjectRecord project = Fixtures::FullProject();
    const fs::path path = WriteProject("Decoded.mpr", project);
    // The single quotes keep blanks in the path together for the shell; the path itself must not
    // contain one. NORVANE_SOURCE_DIR has to be a string literal, since it is joined to its
    // neighbours at compile time.
    const std::string command =
        "python3 " NORVANE_SOURCE_DIR "/tests/projectfiles/decode_project.py '" + path.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Read up to the end before pclose, so the script is never stuck on a full pipe. A status
    // other than 0 then fails the test and shows what was printed.
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    ASSERT_EQ(::pclose(pipe), 0) << output;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(output)).object();
    EXPECT_EQ(json["header"].toString().toStdString(), ProjectFile::Header52);
    EXPECT_EQ(json["fileName"].toString().toStdString(), path.string());
    // The index of the last picture, hence 1 for the two pictures counted next.
    EXPECT_EQ(json["lastPicture"].toInt(), 1);
    EXPECT_EQ(json["pictures"].toArray().size(), 2);
    // In code page 1252 the euro sign is the single byte 0x80, so this text comes out right only
    // when the bytes are decoded with the code page they were written in.
    EXPECT_EQ(json["elements"].toArray()[0].toArray()[2].toString().toStdString(), "Ring €");
    const QJsonObject counts = json["counts"].toObject();
    EXPECT_EQ(counts["basePlates"].toInt(), 2);
    EXPECT_EQ(counts["segments"].toInt(), 7);
    EXPECT_EQ(counts["labels"].toInt(), 7);
    // The sum is 15, and so is that of the markings below.
    EXPECT_EQ(counts["tags"].toInt(), 2 + 3 + 2 + 4 * 2);
    EXPECT_EQ(counts["markings"].toInt(), 4 + 3 + 4 * 2);
    EXPECT_EQ(counts["radialMarkings"].toInt(), 4);
    EXPECT_EQ(counts["shapes"].toInt(), 2 + 2);
    EXPECT_EQ(json["firstFont"].toString().toStdString(), "Hershey Simplex");
    const QJsonArray values = json["firstValues"].toArray();
    EXPECT_EQ(values[0].toInt(), 2);
    EXPECT_EQ(values[1].toInt(), 3);
    EXPECT_EQ(values[2].toArray()[1].toInt(), 10); // (line 1, character 0) follows (0, 0)
}

TEST_F(ProjectFilesTest, TheModelSavesAndOpensThroughTheFiles) {
    Others.Add("cdgSaveProject", "Save project");
    Projects.push_back(Fixtures::FullProject());
    CurrentProject = LastProject = 0;
    const std::string path = (folder.Path() / "Model.mpr").string();
    CurrentProjectRecord().FileName = path;
    ASSERT_TRUE(project::SaveProject(false));
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);
    // Taken after the save, so the name and the cleared flag are those in the file. The views are
    // then set as opening will set them.
    ProjectRecord saved = CurrentProjectRecord();
    for (auto& plate : saved.BasePlates) {
        plate.ViewX = plate.ViewY = 0;
        plate.Zoom = 0.25F;
    }
    // The model has to create the slot itself this time. Exactly one project afterwards shows that
    // opening added a single record.
    ResetProjectState();
    std::string name = path;
    project::OpenProject(name);
    ASSERT_EQ(Projects.size(), 1U);
    EXPECT_EQ(CurrentProjectRecord(), saved);

    // Save as, failing midway: the project keeps its old name and stays modified.
    CurrentProjectRecord().Modified = FlagTrue;
    // The file name is queued before the command, which asks for it because of the true argument.
    dialogs->fileDialog->Then((folder.Path() / "Other.mpr").string());
    SafeSave::SetWriteCall([](int, const char*, std::size_t) -> ssize_t {
        errno = EIO;
        return -1;
    });
    // The new name may take effect only once the file is written. Otherwise the project would
    // point to Other.mpr, which does not exist, and could pass as saved.
    EXPECT_FALSE(project::SaveProject(true));
    EXPECT_EQ(CurrentProjectRecord().FileName, path);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
    EXPECT_FALSE(fs::exists(folder.Path() / "Other.mpr"));
}

} // namespace
