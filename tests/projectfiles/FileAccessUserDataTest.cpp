/*
 * Checks how the user's data folder is prepared at program start and where the user database is
 * then looked for. SetWorkingDirectory picks the folder, copies a User.mdb into it when there is
 * none and makes the Projects folder. GetUserDatabasePath reads Network.ini in the program folder
 * and answers with the shared folder named there or with UserDataFolder. The tests run both on
 * scratch folders and share the global message texts, registry and UserDataFolder, which TearDown
 * resets.
 */
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "shell/Texts.h"
#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the parent folders first, so a test can name a file anywhere below the scratch folder.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageTexts.Add("msg097", "No user file at *");
        // This also creates the program folder. The documents folder is left out on purpose: a
        // test that needs it has to make it.
        Write(program / "User.mdb", "template");
    }
    void TearDown() override {
        Registry::Install(nullptr);
        MessageTexts.Clear();
        UserDataFolder.clear();
    }
    // Installs a new store holding just this value, so a second call replaces the first.
    void PreviousVersion(const char* value) {
        auto settings = std::make_unique<Registry::MachineSettingsMemory>();
        settings->Set("SOFTWARE\\norvane", "PreviousVersion", value);
        Registry::Install(std::move(settings));
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& box : dialogs.messageBox->Asked())
            texts.push_back(box.text);
        return texts;
    }

    TestDb::ScratchFolder scratch;
    // Both paths are built from scratch, which therefore has to be declared before them.
    fs::path program = scratch.Path() / "bin";
    fs::path documents = scratch.Path() / "Documents";
    Dialogs::ScriptedDialogs dialogs;
};

TEST_F(UserDataTest, TheFirstStartCopiesTheTemplateOnceAndMakesTheProjectsFolder) {
    fs::create_directories(documents);
    FileAccess::SetWorkingDirectory(documents.string(), program);
    EXPECT_EQ(UserDataFolder, (documents / "norvane").string());
    EXPECT_EQ(Contents(documents / "norvane" / "User.mdb"), "template");
    EXPECT_TRUE(fs::is_directory(documents / "norvane" / "Projects"));

    // A second start must find the user's file and leave it alone; copying the template again
    // would wipe out the user's data.
    Write(documents / "norvane" / "User.mdb", "the user's own");
    FileAccess::SetWorkingDirectory(documents.string(), program);
    EXPECT_EQ(Contents(documents / "norvane" / "User.mdb"), "the user's own");
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
}

TEST_F(UserDataTest, ThePreviousVersionsUserFileIsTakenWhenItHasOne) {
    Write(documents / "norvane5" / "User.mdb", "previous");
    // The blanks around the name are removed before it is used as a folder name under the
    // documents folder.
    PreviousVersion(" norvane5 ");
    FileAccess::SetWorkingDirectory(documents.string(), program);
    EXPECT_EQ(Contents(documents / "norvane" / "User.mdb"), "previous");

    // With the folder gone, the next start counts as a first one. No norvane4 folder exists, so
    // the template is taken, without an error.
    fs::remove_all(documents / "norvane");
    PreviousVersion("norvane4");
    FileAccess::SetWorkingDirectory(documents.string(), program);
    EXPECT_EQ(Contents(documents / "norvane" / "User.mdb"), "template");
}

TEST_F(UserDataTest, WithoutAUsableDocumentsFolderTheProgramFolderIsUsed) {
    // An empty path and a folder that does not exist are treated alike, and neither shows a box.
    for (const std::string& personal : {std::string(), (documents / "missing").string()}) {
        FileAccess::SetWorkingDirectory(personal, program);
        EXPECT_EQ(UserDataFolder, program.string()) << personal;
        EXPECT_TRUE(fs::is_directory(program / "Projects")) << personal;
    }
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
}

TEST_F(UserDataTest, AMissingTemplateIsShownUntranslatedAndStopsThePreparation) {
    fs::create_directories(documents);
    fs::remove(program / "User.mdb");
    FileAccess::SetWorkingDirectory(documents.string(), program);
    ASSERT_EQ(dialogs.messageBox->Asked().size(), 1u);
    EXPECT_EQ(dialogs.messageBox->Asked()[0].title, "SetWorkingDirectory");
    // Searching backwards from position 0 tests for a beginning: the text has to start with the
    // error number.
    EXPECT_EQ(dialogs.messageBox->Asked()[0].text.rfind("53: ", 0), 0u);
    EXPECT_FALSE(fs::exists(documents / "norvane" / "User.mdb"));
    // The copy comes before the Projects folder is made, so a failed copy leaves neither.
    EXPECT_FALSE(fs::exists(documents / "norvane" / "Projects"));
}

struct NetworkCase {
    const char* name;
    std::string ini; // "@" stands for the shared folder
    bool sharedHasFile;
    bool shared;        // the shared folder is the answer
    std::string msg097; // the path looked for, "@" as above, which the message quotes; empty: no message
};

// After the exact line "[User.mdb]", blank lines and lines starting with a semicolon are skipped,
// and the next line is the folder. If no folder line is found, the message quotes the last line
// read joined directly to the file name, as in "; only a commentUser.mdb"; a folder that was found
// gets a slash between.
TEST_F(UserDataTest, NetworkIniNamesASharedFolderThatHoldsTheUserFile) {
    const NetworkCase cases[] = {
        {"typical", "[User.mdb]\r\n; the shared user file\r\n\r\n@\r\n", true, true, ""},
        {"trailing slash kept", "[User.mdb]\n@/\n", true, true, ""},
        {"lines before the section", "@\n[Other]\n[User.mdb]\n@\nignored\n", true, true, ""},
        {"CR line ends", "[User.mdb]\r;x\r@\r", true, true, ""},
        {"folder without the file", "[User.mdb]\n@\n", false, false, "@/User.mdb"},
        {"section in other case", "[user.mdb]\n@\n", true, false, "@User.mdb"},
        {"no folder line", "[User.mdb]\n; only a comment", true, false, "; only a commentUser.mdb"},
        {"empty file", "", true, false, "User.mdb"},
        // No folder holds the file: one whose name is longer than the system takes, a line longer
        // than any path, with or without the section.
        {"a folder name of 300 characters", "[User.mdb]\n@/" + std::string(300, 'c') + "\n", true, false,
         "@/" + std::string(300, 'c') + "/User.mdb"},
        {"a folder line of 5000 characters", "[User.mdb]\n/" + std::string(5000, 'x') + "\n", true, false,
         "/" + std::string(5000, 'x') + "/User.mdb"},
        {"a line of 1 MB", std::string(1'000'000, 'y') + "\n", true, false,
         std::string(1'000'000, 'y') + "User.mdb"},
    };
    UserDataFolder = (documents / "norvane").string();
    const std::string folder = (scratch.Path() / "share").string();
    auto withFolder = [&](std::string text) {
        // Searches from the start after each replacement, so the loop ends only if the folder's
        // path has no "@" of its own.
        for (auto at = text.find('@'); at != std::string::npos; at = text.find('@'))
            text.replace(at, 1, folder);
        return text;
    };
    for (const auto& c : cases) {
        // Removed and made again for each case, so a User.mdb from an earlier one cannot be found.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.sharedHasFile)
            Write(fs::path(folder) / "User.mdb", "shared");
        Write(program / "Network.ini", withFolder(c.ini));
        // The list of boxes grows over all cases; those from this index on belong to the present
        // one.
        const std::size_t shown = dialogs.messageBox->Asked().size();
        // The answer ends in a single slash in both cases, also when the line in the ini file
        // already had one.
        EXPECT_EQ(FileAccess::GetUserDatabasePath(program), c.shared ? folder + "/" : UserDataFolder + "/")
            << c.name;
        std::vector<std::string> expected;
        if (!c.msg097.empty())
            expected.push_back("No user file at " + Quoted(withFolder(c.msg097)));
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(shown), texts.end()),
                  expected)
            << c.name;
    }
}

// Blanks at the end are part of the folder's name here, unlike in the PreviousVersion setting,
// where they are cut off.
TEST_F(UserDataTest, TheFolderLineIsTakenWithItsBlanks) {
    const std::string folder = (scratch.Path() / "share  ").string();
    Write(fs::path(folder) / "User.mdb", "shared");
    Write(program / "Network.ini", "[User.mdb]\n" + folder + "\n");
    UserDataFolder = (documents / "norvane").string();
    EXPECT_EQ(FileAccess::GetUserDatabasePath(program), folder + "/");
    // Without a Network.ini the user's own folder is the answer.
    fs::remove(program / "Network.ini");
    EXPECT_EQ(FileAccess::GetUserDatabasePath(program), UserDataFolder + "/");
}

} // namespace
