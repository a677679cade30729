// Every reader of outside files the program has, given what an operator or an installation may put
// where a file belongs: a FIFO that nobody writes, a settings file far larger than one, /dev/zero.
// Each answers within a second and says so, naming the file; none waits for a writer or reads on.
// The settings files are read from the program folder, where the program looks for them.

#include "import/ImportDispatch.h"
#include "import/ImportFiles.h"
#include "import/PlateListImport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/MachineSettingsFile.h"
#include "platform/registry/ProgramFolder.h"
#include "projectfiles/FileAccessSymbols.h"
#include "shell/FileAccessUserData.h"
#include "shell/FileCauses.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/platform/db/ScratchDb.h"
#include "tests/support/FifoFile.h"
#include "view/ImagesHolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the reader told about the file: a box's text and details, an error's text; empty when it
// took the file.
using Reader = std::function<std::string(const fs::path& file)>;

// Two tests walk all of these rows, so a reader added to Rows() is held to the FIFO test at once
// and, with settingsFile set, to the size test as well.
struct ReaderRow {
    const char* name;
    const char* fileName; // in the program folder for the settings files, else in a scratch folder
    bool settingsFile;    // refused above the settings files' bound of 1 MiB too
    bool inProgramFolder;
    Reader read;
};

// One dialogs object serves all rows of a test, so the caller passes the number of boxes shown
// before its read. An unchanged count gives an empty text, so a reader that stayed silent is not
// credited with the box of an earlier row.
std::string LastBox(const Dialogs::ScriptedDialogs& dialogs, std::size_t before) {
    const auto& asked = dialogs.messageBox->Asked();
    if (asked.size() == before)
        return {};
    return asked.back().text + " / " + asked.back().details;
}

// Joins the insert and the message of an AppError, so a path standing in either one is found. An
// exception of another type passes through and fails the test; a read that throws nothing gives an
// empty text.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const AppError& e) {
        return e.messageInsert + " / " + e.what();
    } catch (const Registry::ReadError& e) {
        return e.what();
    }
    return {};
}

std::string ImportError(const fs::path& file, Import::FileKind kind) {
    Import::ReadRequest request;
    request.path = file.string();
    request.kind = kind;
    // The callback answers true each time, so a quick answer of the reader does not come from the
    // caller ending the wait.
    request.keepWaiting = [] { return true; };
    Import::RowCollector rows;
    const Import::ReadResult result = Import::ReadImportFile(request, rows);
    // The result holds an error code, so the path is put in front here. A failed read thereby
    // meets the naming check of the tests, while a read that succeeds gives an empty text and
    // fails it.
    return result.Ok() ? std::string() : file.string() + ": read error " + std::to_string(int(result.error));
}

class OutsideFilesTest : public ::testing::Test {
protected:
    // The text tables and UserDataFolder are global. They are filled before each test and emptied
    // in the destructor, so nothing set here reaches the tests of other fixtures. Pointing
    // UserDataFolder at the scratch folder keeps the readers away from the user's own data.
    OutsideFilesTest() {
        MessageTexts.Add("msg097", "no shared user file *");
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
        UserDataFolder = scratch.Path().string();
    }
    ~OutsideFilesTest() override {
        MessageTexts.Clear();
        Others.Clear();
        UserDataFolder.clear();
    }

    // The lambdas of the box readers hold this fixture's pointer through boxOf, so the rows must
    // not outlive the fixture.
    std::vector<ReaderRow> Rows() {
        // For readers that report in a box instead of throwing: the count is taken just before the
        // read, and the box that came after it is returned.
        const auto boxOf = [this](const std::function<void()>& read) {
            const std::size_t before = dialogs.messageBox->Asked().size();
            read();
            return LastBox(dialogs, before);
        };
        // Rows whose lambda ignores its parameter call readers that look for their file
        // themselves. They work only if the test has put the file where PlaceOf says, in the
        // program folder and under exactly this name.
        return {
            {"machine settings", "machine.ini", true, false,
             [](const fs::path& file) {
                 return ErrorOf(
                     [&] { Registry::MachineSettingsFile(file).Read("SOFTWARE\\norvane", "AppTitle"); });
             }},
            {"OEM symbol font settings", "Oem_Symbols.ini", true, true,
             [boxOf](const fs::path&) { return boxOf([] { FileAccess::GetOemSymbols(); }); }},
            {"user symbol font settings", "User_Symbols.ini", true, true,
             [boxOf](const fs::path&) { return boxOf([] { FileAccess::GetUserSymbols(); }); }},
            {"shared user file settings", "Network.ini", true, true,
             [boxOf](const fs::path&) { return boxOf([] { FileAccess::GetUserDatabasePath(); }); }},
            {"Tfpoints label settings", "TAV.ini", true, true,
             [](const fs::path&) { return ErrorOf([] { Import::ReadProgramFolderIni("TAV.ini"); }); }},
            {"import settings", "Import.ini", true, true,
             [](const fs::path&) { return ErrorOf([] { Import::ReadProgramFolderIni("Import.ini"); }); }},
            {"picture", "logo.bmp", false, false,
             [](const fs::path& file) {
                 // A null picture is the one sign of failure looked at here, so the path is added
                 // by the row itself.
                 return Images::LoadPictureFile(file.string()).isNull() ? file.string() + ": no picture" : "";
             }},
            {"Word document import", "texts.doc", false, false,
             [](const fs::path& file) { return ImportError(file, Import::FileKind::Document); }},
            {"workbook import", "cells.xls", false, false,
             [](const fs::path& file) { return ImportError(file, Import::FileKind::Spreadsheet); }},
            {"database import", "tables.mdb", false, false,
             [](const fs::path& file) { return ImportError(file, Import::FileKind::Database); }},
            {"text import", "tags.txt", false, false,
             [](const fs::path& file) { return ImportError(file, Import::FileKind::Text); }},
            {"CSV import", "tags.csv", false, false,
             [](const fs::path& file) { return ImportError(file, Import::FileKind::Spreadsheet); }},
            {"old project import", "old.nvp", false, false,
             [](const fs::path& file) { return ImportError(file, Import::FileKind::OldProject); }},
            {"WSCX import", "tags.wscx", false, false,
             [](const fs::path& file) { return ImportError(file, Import::FileKind::TagList); }},
        };
    }
    // The one place that decides where a row's file goes; the tests create the file here and
    // expect this same path in what the reader said.
    fs::path PlaceOf(const ReaderRow& row) const {
        return (row.inProgramFolder ? Registry::ExecutableFolder() : scratch.Path()) / row.fileName;
    }

    TestDb::ScratchFolder scratch;
    Dialogs::ScriptedDialogs dialogs;
};

TEST_F(OutsideFilesTest, AFifoIsRefusedWithinASecondNamingIt) {
    for (const ReaderRow& row : Rows()) {
        const fs::path file = PlaceOf(row);
        // Made anew for each row and gone at the end of the pass, so the program folder holds one
        // FIFO at a time and later tests find none.
        const TestSupport::FifoFile fifo(file);
        // A steady clock does not jump when the system time is set. The comparison runs after the
        // read has returned, so a reader that waited for a writer would show as a test that does
        // not end.
        const Clock::time_point start = Clock::now();
        const std::string said = row.read(file);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << row.name;
        EXPECT_NE(said.find(file.string()), std::string::npos) << row.name << ": " << said;
    }
}

TEST_F(OutsideFilesTest, SettingsFilesBeyondTheirBoundAreRefusedNamingThem) {
    for (const ReaderRow& row : Rows()) {
        if (!row.settingsFile)
            continue;
        const fs::path file = PlaceOf(row);
        for (const bool zeroes : {false, true}) {
            if (zeroes) {
                // The device never reaches an end and reports a size of 0, so a check of the
                // reported size alone would let it through.
                fs::create_symlink("/dev/zero", file);
            } else {
                std::ofstream out(file, std::ios::binary);
                // The file starts as a proper settings file and goes on with 1048577 semicolons,
                // one more than 1 MiB, so it is over the bound whatever the length of its head.
                // The stream closes at the end of this block, which puts all bytes in the file
                // before the read.
                out << "[SOFTWARE\\norvane]\nFONTNAME=Big\n" << std::string((1 << 20) + 1, ';');
            }
            const Clock::time_point start = Clock::now();
            const std::string said = row.read(file);
            EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << row.name;
            EXPECT_NE(said.find(file.string()), std::string::npos)
                << row.name << (zeroes ? " on /dev/zero: " : " over 1 MiB: ") << said;
            // Removes the link, not the device it points to. The second pass needs the name free,
            // as create_symlink fails on an existing file.
            fs::remove(file);
        }
    }
}

// A settings file that is there but cannot be read is named in its reader's box with the one reason
// why, in the program's words: a folder, a FIFO or a file past the settings files' bound.
TEST_F(OutsideFilesTest, ASettingsFileThatCannotBeReadIsNamedWithItsOneReason) {
    std::ifstream texts(fs::path(NORVANE_SOURCE_DIR) / "resources" / "texts" / "English.txt");
    for (std::string line; std::getline(texts, line);) {
        // A line has its key before the first tab and the wanted text after the second: "key, tab,
        // x, tab, words" gives "words". The search for the second tab starts one past the key,
        // just behind the first.
        const std::string key = line.substr(0, line.find('\t'));
        if (key == "msgFileNotReadBecause" || key.starts_with("msgCause"))
            MessageTexts.Add(key, line.substr(line.find('\t', key.size() + 1) + 1));
    }
    FileCauses::Install();
    // Each of these readers shows a box itself. The plate list's Import.ini is therefore read
    // through GetProjectInfo and not through ReadProgramFolderIni, whose error the other tests
    // catch as an exception.
    const struct {
        const char* name;
        const char* fileName;
        std::function<void()> read;
    } readers[] = {
        {"OEM symbol font settings", "Oem_Symbols.ini", [] { FileAccess::GetOemSymbols(); }},
        {"user symbol font settings", "User_Symbols.ini", [] { FileAccess::GetUserSymbols(); }},
        {"shared user file settings", "Network.ini", [] { FileAccess::GetUserDatabasePath(); }},
        {"import settings of a plate list", "Import.ini", [] { ImportFORMAT::GetProjectInfo(); }},
    };
    // Each make puts one kind of obstacle at the path. It returns the owner of a FIFO, or null for
    // a folder or a plain file, and the loop's clean-up goes by that difference.
    const struct {
        const char* kind;
        std::function<std::unique_ptr<TestSupport::FifoFile>(const fs::path&)> make;
        const char* reason;
    } kinds[] = {
        {"a folder",
         [](const fs::path& file) {
             fs::create_directory(file);
             return nullptr;
         },
         "it is a folder, not a file"},
        {"a FIFO", [](const fs::path& file) { return std::make_unique<TestSupport::FifoFile>(file); },
         "it is no regular file (a pipe or a device)"},
        {"a file past the bound",
         [](const fs::path& file) {
             // The temporary stream is closed at the end of this statement, so the file has its
             // full length when the reader opens it.
             std::ofstream(file, std::ios::binary) << std::string((1 << 20) + 1, ';');
             return nullptr;
         },
         "it is larger than the program reads"},
    };
    for (const auto& reader : readers) {
        const fs::path file = Registry::ExecutableFolder() / reader.fileName;
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(reader.name) + " as " + kind.kind);
            // Held in a variable so that the FIFO is still there while the reader runs.
            const std::unique_ptr<TestSupport::FifoFile> fifo = kind.make(file);
            const std::size_t before = dialogs.messageBox->Asked().size();
            reader.read();
            // Exactly one box may come from a read. The assertion stops the test otherwise, since
            // the next line takes the last box and needs one to exist.
            ASSERT_EQ(dialogs.messageBox->Asked().size(), before + 1);
            EXPECT_EQ(dialogs.messageBox->Asked().back().text,
                      QuotedPath(file.string()) + ": " + kind.reason + ". The program does not read it.");
            // A FIFO is left to its owner, which ends with this pass; a folder or file has no
            // owner and must go before the next kind is made at the same path.
            if (!fifo)
                fs::remove_all(file);
        }
    }
    // Ends the wording set up by FileCauses::Install, which would otherwise stay in force for the
    // tests that run after this one.
    OutsideFile::SpeakCauses(nullptr);
}

} // namespace
