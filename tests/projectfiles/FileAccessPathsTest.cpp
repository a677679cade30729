/*
 * Checks how a path is split into name and folder, how the highest firmware version is picked by
 * file name, and how a document is handed to the desktop. Firmware files are made in a scratch
 * folder with dummy content, because the expected results follow from their names alone. The
 * document test swaps in a recording shell and scripted dialogs, then compares what was opened
 * with what was reported.
 */
#include "projectfiles/FileAccessPaths.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/shell/RecordingDesktopShell.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct PathCase {
    const char* path;
    const char* nameWithExtension;
    const char* nameWithoutExtension;
    const char* folder;
};

TEST(FileAccessPaths, SplitAtTheLastSlash) {
    // A name without a dot has an empty bare name, as "abc" and "name" show. A dot in the folder,
    // as in "/a/b.c/name", does not count, and a backslash is part of the name.
    const PathCase cases[] = {
        {"/home/op/Projects/Plant.mpr", "Plant.mpr", "Plant", "/home/op/Projects"},
        {"Plant.mpr", "Plant.mpr", "Plant", ""},
        {"/a/b.c/name", "name", "", "/a/b.c"},
        {"/a/abc", "abc", "", "/a"},
        {"/a/abcd", "abcd", "", "/a"},
        {"/a/", "", "", "/a"},
        {"label\\element.mpr", "label\\element.mpr", "label\\element", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileAccess::GetFileName(c.path, true), c.nameWithExtension) << c.path;
        EXPECT_EQ(FileAccess::GetFileName(c.path, false), c.nameWithoutExtension) << c.path;
        EXPECT_EQ(FileAccess::GetFilePath(c.path), c.folder) << c.path;
    }
}

class FirmwareTest : public ::testing::Test {
protected:
    void Touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "image";
    }
    TestDb::ScratchFolder program;
    // Both outputs start with a marker, so a search that finds nothing can be seen to leave the
    // path alone.
    std::string path = "unchanged";
    std::string description = "unchanged";
};

TEST_F(FirmwareTest, TheNewestImageOfTheDevicesModelIsChosen) {
    const auto firmware = program.Path() / "Firmware";
    // For device 6 only the first two qualify, and 1-30 beats 1-23. The others each fail on one
    // point: A3 instead of A4, letters for the version, another extension, another prefix.
    for (const char* name : {"kp5_1-23xA4.cas", "kp5_1-30xA4.cas", "kp5_9-99xA3.cas", "kp5_abcdxA4.cas",
                             "kp5_2-00xA4.txt", "other_3-00xA4.cas"})
        Touch(firmware / name);
    // The search must not leave the process in another working directory.
    const auto cwd = std::filesystem::current_path();
    ASSERT_TRUE(FileAccess::GetFirmwareFile(program.Path(), path, description, 6));
    EXPECT_EQ(path, (firmware / "kp5_1-30xA4.cas").string());
    EXPECT_EQ(description, "1.30 A4");
    EXPECT_EQ(std::filesystem::current_path(), cwd);

    // Device 9 takes the A3 image from the same folder, which device 6 passed over despite its
    // higher version.
    ASSERT_TRUE(FileAccess::GetFirmwareFile(program.Path(), path, description, 9));
    EXPECT_EQ(description, "9.99 A3");
}

TEST_F(FirmwareTest, WithoutAFirmwareFolderTheProgramFolderIsSearched) {
    EXPECT_FALSE(FileAccess::GetFirmwareFile(program.Path(), path, description, 3));
    EXPECT_EQ(path, "unchanged");
    Touch(program.Path() / "kp5_0-50xA3.cas");
    ASSERT_TRUE(FileAccess::GetFirmwareFile(program.Path(), path, description, 3));
    EXPECT_EQ(description, "0.50 A3");
}

TEST(FileAccessDocuments, ADocumentOpensWithTheViewerOrShowsMsg096) {
    TestDb::ScratchFolder program;
    std::ofstream(program.Path() / "Manual.pdf") << "%PDF-1.4";
    MessageTexts.Add("msg096", "Cannot open *.");
    Dialogs::ScriptedDialogs dialogs;
    auto shell = std::make_unique<Shell::RecordingDesktopShell>();
    // Taken before the move, since the pointer is empty once Install owns the shell.
    Shell::RecordingDesktopShell& recorder = *shell;
    Shell::Install(std::move(shell));

    FileAccess::OpenPdfFile(program.Path(), "Manual.pdf");
    // This file does not exist: it brings up the message and never reaches the shell.
    FileAccess::OpenPdfFile(program.Path(), "Symbols_1.pdf");
    // From here the shell records the call but reports failure, so the existing manual is listed
    // twice in opened and still gets a message.
    recorder.Succeed(false);
    FileAccess::OpenPdfFile(program.Path(), "Manual.pdf");

    const std::string manual = (program.Path() / "Manual.pdf").string();
    EXPECT_EQ(recorder.opened, (std::vector<std::string>{manual, manual}));
    const auto& asked = dialogs.messageBox->Asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Cannot open \"" + (program.Path() / "Symbols_1.pdf").string() + "\".");
    EXPECT_EQ(asked[1].text, "Cannot open \"" + manual + "\".");
    // The shell and the texts are global and would carry over into later tests.
    Shell::Install(nullptr);
    MessageTexts.Clear();
}

} // namespace
