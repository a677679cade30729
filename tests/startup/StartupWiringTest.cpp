// The program's wiring of the main window's interfaces: every interface is installed, every call whose
// window is not built yet tells the operator so (and nothing else does), and the view's selection and
// output marks reach the view through the program's implementation.

#include "startup/StartupWiring.h"
#include "catalogue/UserLibrary.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "mainwindow/CommandHandlers.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ProjectState.h"
#include "platform/clipboard/BusyClipboard.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/MachineSettingsFile.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "platform/settings/UserSettings.h"
#include "printing/PrintingState.h"
#include "printing/SupportPlateFinder.h"
#include "shell/FileAccessUserData.h"
#include "shell/Program.h"
#include "shell/ProgramEnd.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/Win32Api.h"
#include "startup/MainWindowNeighbours.h"
#include "startup/ProgramServices.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/DataFileMaker.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/FifoFile.h"
#include "view/Highlighting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs Program::Main with a chosen set of start-up steps: steps a test does not need do nothing,
// the tested ones come from StartupWiring::Steps(), and a later step fails the test or throws
// ProgramEnd to stop the run. The failure cases prepare a bad settings or data file, run start-up,
// and check the exit code and the one message box it added. Other tests call the installed main
// window interfaces and handlers on a project built in memory. Connections, settings, project
// state and the current folder belong to the whole process, which is why tests close, clear or
// restore them at their end.
class StartupWiringTest : public ModelTest {
protected:
    // The program's own interfaces are installed once the base fixture stands, so a test calls the
    // same implementations as the running program.
    void SetUp() override {
        ModelTest::SetUp();
        StartupWiring::InstallMainWindowNeighbours();
    }
    // Takes the wiring off before the base fixture goes: an empty set of neighbours, then the
    // export dialog and the designer opener, two hooks kept outside that set. Left in place, they
    // would still be there for the next test.
    void TearDown() override {
        MainWindow::Install({});
        SupportPlates::ExportByDialog = nullptr;
        Catalogue::SetOpenDesigner(nullptr);
        ModelTest::TearDown();
    }
    // Start-up as far as the user file: the data files before it taken as read, the user data folder
    // set below the folder, and the user file opened by the wiring's own step.
    static Program::StartupSteps StepsToTheUserFile(const std::filesystem::path& folder,
                                                    const std::filesystem::path& programFolder) {
        Program::StartupSteps steps;
        const Program::Step none = [] {};
        // Taking the members' addresses lets one loop empty the nine steps. UpdateDatabase and the
        // steps after it are not set here, so a caller sets those its run can reach.
        for (Program::Step* step :
             {&steps.OpenConnectionLanguage, &steps.SelectLanguage, &steps.LoadCaptions,
              &steps.LoadMessageTexts, &steps.LoadOthers, &steps.LoadToolTipTexts,
              &steps.OpenConnectionDevices, &steps.OpenConnectionManufacturer, &steps.OpenConnectionDatabase})
            *step = none;
        // Both paths are captured by value, because the step is returned inside the set and runs
        // after this function's parameters are gone.
        steps.SetUserDataFolder = [folder, programFolder] {
            FileAccess::SetWorkingDirectory(folder / "Documents", programFolder);
        };
        // This is the step under test, taken from the real wiring. It depends on the folder step
        // above: with the folder set below Documents, the file it opens is
        // Documents/norvane/User.mdb, so the callers put their user file there.
        steps.OpenConnectionUser = StartupWiring::Steps().OpenConnectionUser;
        return steps;
    }
    // Runs start-up, which must end the program with exit code 1; the working folder is set back.
    static void RunToItsEnd(const Program::StartupSteps& steps) {
        // Read before the run, because a start-up step may make another folder current. Without
        // the restoring after the try block, the process could be left standing in a temporary
        // folder that the caller removes.
        const std::filesystem::path before = std::filesystem::current_path();
        try {
            Program::Main(steps, {});
            // Reached only when Main returns instead of throwing. The failure is recorded without
            // leaving the function, so the current folder is still restored.
            ADD_FAILURE() << "start-up goes on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 1);
        }
        std::filesystem::current_path(before);
    }
};

TEST_F(StartupWiringTest, EveryInterfaceOfTheMainWindowIsInstalled) {
    MainWindow::Neighbours& installed = MainWindow::Current();
    EXPECT_TRUE(installed.view.Installed());
    EXPECT_TRUE(installed.output.Installed());
    EXPECT_TRUE(installed.printing.Installed());
    EXPECT_TRUE(installed.catalogue.Installed());
    EXPECT_TRUE(installed.layout.Installed());
    EXPECT_TRUE(installed.designer.Installed());
    EXPECT_TRUE(installed.files.Installed());

    // An empty set puts the main window back to a program without wiring. A call through a missing
    // interface has to throw AppError, which a caller can catch, and not go through a null
    // pointer.
    MainWindow::Install({});
    EXPECT_THROW(MainWindow::Current().view->ResetHighlighting(), AppError) << "not installed is an error";
}

// Program::Main with a plate list on the command line runs the installed import once: with no field
// map in the user data folder it reports under "Import.Format" and leaves no project.
TEST_F(StartupWiringTest, APlateListOnTheCommandLineRunsTheInstalledImportOnce) {
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
    Program::StartupSteps steps;
    const Program::Step none = [] {};
    // The set starts empty and not from StartupWiring::Steps(), so the import further down is the
    // only wired step of the run. The steps emptied here would open the data files and load from
    // them, and the way to the command line needs none of that.
    for (Program::Step* step : {&steps.OpenConnectionLanguage,
                                &steps.SelectLanguage,
                                &steps.LoadCaptions,
                                &steps.LoadMessageTexts,
                                &steps.LoadOthers,
                                &steps.LoadToolTipTexts,
                                &steps.OpenConnectionDevices,
                                &steps.OpenConnectionManufacturer,
                                &steps.OpenConnectionDatabase,
                                &steps.OpenConnectionUser,
                                &steps.UpdateDatabase,
                                &steps.LoadDeviceTypes,
                                &steps.LoadManufacturers,
                                &steps.GetUserSymbols,
                                &steps.GetOemSymbols,
                                &steps.LoadColors,
                                &steps.LoadStandardFonts,
                                &steps.LoadPlotterFonts,
                                &steps.LoadFontGroups,
                                &steps.LoadPrinterFonts,
                                &steps.LoadSymbolFonts,
                                &steps.LoadFontHeights,
                                &steps.LoadPensAndTools,
                                &steps.LoadRanges,
                                &steps.LoadFontAscendersAndDescenders,
                                &steps.LoadPrimaryLanguageIds,
                                &steps.LoadAlternativeDeviceTypes,
                                &steps.LoadAlternativeBasePlates,
                                &steps.CloseConnectionLanguage,
                                &steps.CloseConnectionDevices,
                                &steps.CloseConnectionManufacturer})
        *step = none;
    // The global is set directly, without SetWorkingDirectory. Nothing is ever written to this
    // fresh folder, which is what makes the import find no field map.
    steps.SetUserDataFolder = [&] { UserDataFolder = folder.string(); };
    // Answers at once, so the run does not depend on anything outside the test.
    steps.ProbeUpdateServer = [] { return false; };
    // Settings held in memory keep the run away from any settings file of the machine. They stay
    // installed until the Install(nullptr) at the end of the test.
    Registry::Install(std::make_unique<Registry::MachineSettingsMemory>());
    steps.ShowStartWindow = [](Program::StartWindow) {};
    steps.CreateMainWindow = [] { return Program::MainWindowMetrics{930, 30}; };
    // The argument is a plate list, so a call of this step means that Main took it for a project.
    steps.OpenProject = [](std::string&) { ADD_FAILURE() << "no project file"; };
    steps.ImportPlateList = StartupWiring::Steps().ImportPlateList;
    // The list itself is never written: the test needs the import to be called with this path, not
    // a list to be read.
    const std::string list = (folder / "plates.trb").string();
    // An import that fails must not end start-up: Main still returns true, and no ProgramEnd
    // leaves it.
    EXPECT_TRUE(Program::Main(steps, {list}));
    std::filesystem::current_path(before);
    UserDataFolder.clear();
    int reports = 0;
    // Counts only boxes whose title names the import's format, so an import run twice gives 2 and
    // fails, while a box under another title does not disturb the count.
    for (const auto& request : dialogs->messageBox->Asked())
        reports += request.title.find("Import.Format") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1) << testing::PrintToString(BoxTexts());
    EXPECT_TRUE(Projects.empty());
    Registry::Install(nullptr);
    std::filesystem::remove_all(folder);
}

// Machine settings that give start-up no data file end it at its first step with one box that says
// what is wrong, naming the settings file and the setting: the file named by NORVANE_MACHINE_CONFIG is
// missing, cannot be read (a folder, a FIFO, a device), holds no such value, an empty one or one too
// long for a path; the reason is told on standard error too.
TEST_F(StartupWiringTest, MachineSettingsWithoutTheLanguageFileEndStartUpWithOneBox) {
    const std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
    // Writes a settings file and returns its path. An empty language leaves "conLanguage=" with
    // nothing behind it, which is another case than a file without the line. The stream is a
    // temporary, so the text is written and the file closed at the end of that statement, before
    // start-up reads it.
    const auto ini = [&](const std::string& name, const std::string& language) {
        std::ofstream(folder / name) << "[SOFTWARE\\norvane]\nconDatabase=Norvane.mdb\nconLanguage="
                                     << language << "\nconUser=User.mdb\n";
        return (folder / name).string();
    };
    // Opening a FIFO for reading blocks until a writer comes, so start-up has to look at the kind
    // of file before it opens it. The time check in the loop catches a start that waits.
    const TestSupport::FifoFile fifo(folder / "machine.fifo");
    const std::string key = " under [SOFTWARE\\norvane]";
    const std::string cannotRead = "cannot read the machine settings file ";
    const auto quoted = [](const std::string& path) { return "\"" + path + "\""; };
    // The name holds an escape and a bell character. The expected text shows each of them as one
    // question mark and keeps the printable "[31m" between them, so a path cannot send control
    // sequences to the operator's terminal.
    const std::string controls = (folder / "Norv\x1b[31m\aane.ini").string();
    // The name only labels a failure, config is what the environment variable is set to, and
    // reason is the middle of the box's text, between "Error 5: " and the closing words that all
    // cases share.
    const struct Case {
        const char* name;
        std::string config;
        std::string reason;
    } cases[] = {
        {"a missing file", "/nonexistent.ini",
         "the machine settings file \"/nonexistent.ini\" does not exist"},
        {"a folder", folder.string(),
         cannotRead + quoted(folder.string()) + ": it is a folder, not a regular file"},
        {"a FIFO", fifo.Path().string(),
         cannotRead + quoted(fifo.Path().string()) + ": it is not a regular file"},
        {"a device", "/dev/zero", cannotRead + "\"/dev/zero\": it is not a regular file"},
        {"control characters in its path", controls,
         "the machine settings file " + quoted((folder / "Norv?[31m?ane.ini").string()) + " does not exist"},
        {"no such value", NORVANE_FIXTURES "/shell/no-language.ini",
         "the machine settings file \"" NORVANE_FIXTURES
         "/shell/no-language.ini\" holds no value \"conLanguage\"" +
             key},
        {"an empty value", ini("empty.ini", ""),
         "the machine settings file " + quoted((folder / "empty.ini").string()) +
             " holds the value \"conLanguage\"" + key + " empty"},
        {"a value too long for a path", ini("long.ini", std::string(5000, 'L')),
         "the machine settings file " + quoted((folder / "long.ini").string()) +
             " holds the value \"conLanguage\"" + key +
             " with 5000 characters, more than the 1023 a value may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("NORVANE_MACHINE_CONFIG", c.config.c_str(), 1);
        // Takes off any settings object still installed, so that start-up turns to the file the
        // variable names. Without it a case could be answered from the settings of the one before.
        Registry::Install(nullptr);
        Program::StartupSteps steps = StartupWiring::Steps();
        // Emptied to leave the user's folders alone. Apart from this and the start window the
        // steps are the wired ones, so the language file is looked for as in the running program.
        steps.SetUserDataFolder = [] {};
        steps.ShowStartWindow = [](Program::StartWindow) { ADD_FAILURE() << "no start window"; };
        // Boxes gather over the cases of the loop, so the number before the run is the base: after
        // the third case there are three, and the check asks for one more than before, not for one
        // in all.
        const std::size_t boxes = BoxTexts().size();
        const auto started = std::chrono::steady_clock::now();
        try {
            Program::Main(steps, {});
            ADD_FAILURE() << "start-up goes on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 1);
            // The end's own reason may be the full text or another wording that names the setting.
            // The exact words are required of the box, further down.
            EXPECT_TRUE(end.reason == c.reason || end.reason.find("\"conLanguage\"") != std::string::npos)
                << end.reason;
        }
        // A refusal must not wait for data: a read of the FIFO can block and one of /dev/zero has
        // no end. A run that lasts as long as the FIFO helper's release time therefore fails.
        EXPECT_LT(std::chrono::steady_clock::now() - started, TestSupport::FifoFile::ReleaseAfter);
        const std::vector<std::string> texts = BoxTexts();
        // An ASSERT and not an EXPECT, because the next check takes the last text, and back() of
        // an empty list is undefined.
        ASSERT_EQ(texts.size(), boxes + 1) << testing::PrintToString(texts);
        EXPECT_EQ(texts.back(),
                  "Error 5: " + c.reason + ": the data files cannot be opened and the program ends");
    }
    // The variable belongs to the process. Left set, it would point later tests to a file of a
    // case that is over, in a folder that is about to be removed.
    unsetenv("NORVANE_MACHINE_CONFIG");
    Registry::Install(nullptr);
    std::filesystem::remove_all(folder);
}

// Every shared data file is opened as the machine settings are: one that is missing, no regular file
// (a FIFO, a folder, a device), beyond the data files' bound, empty, a data file of another kind, or
// one that lacks a table or a column the program reads (each file's own, the text table of the
// language chosen) ends start-up at once with one box that names the file, quoted as every text from
// outside is, and why.
TEST_F(StartupWiringTest, ASharedDataFileThatIsNoSuchFileEndsStartUpWithOneBox) {
    const std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
    const std::filesystem::path bin = NORVANE_BIN_DIR;
    const TestSupport::FifoFile fifo(folder / "data.fifo");
    const std::filesystem::path empty = folder / "empty.mdb";
    // The braces make a temporary that creates the file and closes it without a byte. With
    // parentheses the line would declare a variable called empty.
    std::ofstream{empty};
    const std::filesystem::path large = folder / "large.mdb";
    std::filesystem::copy_file(bin / "Devices.mdb", large);
    // A real devices file grown to one byte beyond the bound, the smallest size that has to be
    // refused. Its beginning is still that of a good file, so the refusal must come from the size
    // and not from the content.
    std::filesystem::resize_file(large, static_cast<std::uintmax_t>(Db::MaxDataFileBytes) + 1);
    const std::string control = (folder / "Norv\x1b[31m\aane.mdb").string();
    // A built file with a column or a table less.
    const auto lacking = [&](const char* built, const std::string& name, const char* statement) {
        // The change is made to a copy with a name of its own, as the other cases still read the
        // whole files in the program's folder.
        const std::filesystem::path copy = folder / name;
        std::filesystem::copy_file(bin / built, copy);
        Db::Connection file;
        file.Open(copy, Db::OpenMode::ReadWrite);
        file.Execute(statement);
        return copy.string();
    };
    // The shared middle of the messages on a missing table or column. With the case's own parts
    // the first one reads: lacks the column SortOrder of the table DeviceTypes, which the program
    // reads: it is no devices data file of this version.
    const std::string ofThisVersion = ", which the program reads: it is no ";
    // One setting is pointed to the bad file while the other three keep the built ones, so
    // start-up fails at that file alone. The reason is a piece looked for in the box, not its
    // whole text.
    const struct Case {
        const char* setting;
        std::string file;
        std::string reason;
    } cases[] = {
        {"conLanguage", fifo.Path().string(), "regular file"},
        {"conDevices", fifo.Path().string(), "regular file"},
        {"conManufacturer", fifo.Path().string(), "regular file"},
        {"conDatabase", fifo.Path().string(), "regular file"},
        {"conDevices", folder.string(), "it is a folder"},
        {"conDevices", "/dev/zero", "regular file"},
        {"conDevices", large.string(), "larger than the program reads"},
        {"conDevices", (folder / "missing.mdb").string(), "there is no such file"},
        {"conDatabase", control, "Norv?[31m?ane.mdb\": there is no such file"},
        {"conLanguage", empty.string(), " is empty: it is no language data file"},
        {"conDevices", empty.string(), " is empty: it is no devices data file"},
        {"conDevices", (bin / "Language.mdb").string(), " holds no device types: it is no devices data file"},
        {"conManufacturer", (bin / "Devices.mdb").string(), " holds no manufacturers"},
        {"conDatabase", (bin / "Devices.mdb").string(), " holds no catalogue elements"},
        {"conDevices",
         lacking("Devices.mdb", "NoSortOrder.mdb", "ALTER TABLE DeviceTypes DROP COLUMN SortOrder"),
         "\" lacks the column SortOrder of the table DeviceTypes" + ofThisVersion +
             "devices data file of this version"},
        {"conManufacturer",
         lacking("Manufacturer.mdb", "NoPriority.mdb", "ALTER TABLE Manufacturer DROP COLUMN Priority"),
         "\" lacks the column Priority of the table Manufacturer" + ofThisVersion +
             "manufacturer data file of this version"},
        {"conLanguage",
         lacking("Language.mdb", "NoMessageText.mdb", "ALTER TABLE English DROP COLUMN MessageText"),
         "\" lacks the column MessageText of the table English" + ofThisVersion +
             "language data file of this version"},
        {"conLanguage", lacking("Language.mdb", "NoEnglish.mdb", "DROP TABLE English"),
         "\" lacks the table English" + ofThisVersion + "language data file of this version"},
        {"conDatabase", lacking("Norvane.mdb", "NoUse.mdb", "ALTER TABLE Elements DROP COLUMN Use"),
         "\" lacks the column Use of the table Elements" + ofThisVersion + "catalogue file of this version"},
        {"conDatabase", lacking("Norvane.mdb", "NoFonts.mdb", "DROP TABLE Fonts"),
         "\" lacks the table Fonts" + ofThisVersion + "catalogue file of this version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.reason);
        // The language chosen is the English one, whose text table the language cases spoil.
        Settings::SaveSetting("Settings", "StdLanguageTable", "English");
        // One settings file serves all cases. Truncating it drops the bad entry of the case
        // before.
        std::ofstream ini(folder / "machine.ini", std::ios::trunc);
        ini << "[SOFTWARE\\norvane]\n";
        // For the /dev/zero case this writes conDevices=/dev/zero and the built files' paths for
        // the other three. The case's setting is made a std::string for the comparison, because
        // two char pointers would be compared by address and not by their text.
        for (const auto& [setting, file] : {std::pair{"conLanguage", "Language.mdb"},
                                            {"conDevices", "Devices.mdb"},
                                            {"conManufacturer", "Manufacturer.mdb"},
                                            {"conDatabase", "Norvane.mdb"}})
            ini << setting << "=" << (setting == std::string(c.setting) ? c.file : (bin / file).string())
                << "\n";
        ini << "conUser=User.mdb\n";
        // Closed by hand, since the stream is still in scope while start-up reads the file. Text
        // left in its buffer would be missing from the settings.
        ini.close();
        setenv("NORVANE_MACHINE_CONFIG", (folder / "machine.ini").c_str(), 1);
        Registry::Install(nullptr);
        Program::StartupSteps steps = StartupWiring::Steps();
        steps.SetUserDataFolder = [] {};
        // Stops a start that got past all four shared files before it touches a user file. The
        // code 99 fails the check for 1 below, and the reason printed with it says how far the
        // start went.
        steps.OpenConnectionUser = [] { throw ProgramEnd{99, "start-up went past the shared data files"}; };
        const std::size_t boxes = BoxTexts().size();
        const auto started = std::chrono::steady_clock::now();
        try {
            Program::Main(steps, {});
            ADD_FAILURE() << "start-up goes on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 1) << end.reason;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, TestSupport::FifoFile::ReleaseAfter);
        // A case on a later file can leave the earlier ones open: by the time the catalogue is
        // refused, the language, devices and manufacturer files have been opened. All four are
        // closed before the next case, and before the ASSERT below, which would leave the test.
        for (Db::Connection* connection : {&conLanguage, &conDevices, &conManufacturer, &conDatabase})
            connection->Close();
        const std::vector<std::string> texts = BoxTexts();
        ASSERT_EQ(texts.size(), boxes + 1) << testing::PrintToString(texts);
        const std::string& box = texts.back();
        // The path is looked for in its quoted form, since a name with control characters must not
        // stand in the box as it is.
        EXPECT_NE(box.find(QuotedPath(c.file)), std::string::npos) << box;
        EXPECT_NE(box.find(c.reason), std::string::npos) << box;
        // Looks for control characters other than the line feed, which may break the box's text.
        // Where char is signed, the bytes of a UTF-8 letter are negative, and b >= 0 keeps them
        // from being counted; the escape (0x1b) and the bell (0x07) would be found.
        EXPECT_TRUE(std::none_of(box.begin(), box.end(), [](char b) {
            return b >= 0 && b < 0x20 && b != '\n';
        })) << box;
    }
    unsetenv("NORVANE_MACHINE_CONFIG");
    Registry::Install(nullptr);
    std::filesystem::remove_all(folder);
}

// A user file that holds no user data (an empty file, the leftover of a full disk or a crash, or a
// data file of another kind) is a file that cannot be opened: start-up ends with the
// box under the opening's location naming the file, and the file is kept as it is; only a missing one
// is set up from the template.
TEST_F(StartupWiringTest, AUserFileWithoutUserDataEndsStartUpAndIsKept) {
    const std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
    const std::filesystem::path programFolder = folder / "program";
    const std::filesystem::path userFolder = folder / "Documents" / "norvane";
    std::filesystem::create_directories(programFolder);
    std::filesystem::create_directories(userFolder);
    // The template is there on purpose. Start-up has what it needs to set up a new user file, so a
    // bad file that is still in place afterwards shows that it was not replaced.
    std::filesystem::copy_file(NORVANE_BIN_DIR "/User.mdb", programFolder / "User.mdb");
    const std::filesystem::path user = userFolder / "User.mdb";
    // All cases use the same path, so each carries a function that makes its file just before its
    // run. The reason begins with the blank that follows the quoted path in the box.
    const struct Case {
        const char* name;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"an empty file", [&] { std::ofstream(user, std::ios::trunc); },
         " is empty: it is no user data file"},
        {"another data file in its place",
         [&] {
             // The case before left its file at this path, and without overwrite_existing the copy
             // would fail on it.
             std::filesystem::copy_file(NORVANE_BIN_DIR "/Language.mdb", user,
                                        std::filesystem::copy_options::overwrite_existing);
         },
         " holds no user elements and labels: it is no user data file"},
        {"a user file lacking tables every version holds",
         [&] {
             std::filesystem::copy_file(NORVANE_BIN_DIR "/User.mdb", user,
                                        std::filesystem::copy_options::overwrite_existing);
             Db::Connection file;
             file.Open(user, Db::OpenMode::ReadWrite);
             // Two tables are dropped, not one, so the box has to list both in one message and
             // cannot stop at the first.
             file.Execute("DROP TABLE FixtureIDs");
             file.Execute("DROP TABLE Options");
         },
         " lacks the tables FixtureIDs, Options, which every user data file holds"},
    };
    // The user file is the only one opened in these runs, so conUser is the only value set. It is
    // a bare file name, looked for in the user data folder. The object is filled before it is
    // moved, as the pointer here is empty afterwards.
    auto settings = std::make_unique<Registry::MachineSettingsMemory>();
    settings->Set(Win32Api::ProgramKey(), "conUser", "User.mdb");
    Registry::Install(std::move(settings));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Taken after the file is made and before the run. The empty file must still have 0 bytes
        // at the end, where a copy of the template in its place would have more.
        const std::uintmax_t size = std::filesystem::file_size(user);
        Program::StartupSteps steps = StepsToTheUserFile(folder, programFolder);
        // The file has to be refused by the opening itself. Had the update run first, it could
        // have written to a file that is to be kept as it is.
        steps.UpdateDatabase = [] { ADD_FAILURE() << "the user file is updated"; };
        steps.ShowStartWindow = [](Program::StartWindow) { ADD_FAILURE() << "no start window"; };
        const std::size_t boxes = dialogs->messageBox->Asked().size();
        RunToItsEnd(steps);
        const auto& asked = dialogs->messageBox->Asked();
        ASSERT_EQ(asked.size(), boxes + 1) << testing::PrintToString(BoxTexts());
        EXPECT_EQ(asked.back().title, "Error in DatabaseConnections.OpenConnectionUser");
        EXPECT_NE(asked.back().text.find(QuotedPath(user.string()) + c.reason), std::string::npos)
            << asked.back().text;
        // The connection is shared by the whole process, and the next case writes a new file to
        // the same path, so a refused file must not stay open.
        EXPECT_FALSE(conUser.IsOpen());
        EXPECT_EQ(std::filesystem::file_size(user), size) << "the file is kept as it was";
    }
    Registry::Install(nullptr);
    UserDataFolder.clear();
    std::filesystem::remove_all(folder);
}

// A user file that lacks a column the program reads, once its schema update has run (one of the
// current version put together by hand, or an old one that lacks a column its update does not make),
// ends start-up with the box under the opening's location naming the file, the table and the column.
TEST_F(StartupWiringTest, AUserFileLackingAColumnAfterItsUpdateEndsStartUp) {
    const std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
    const std::filesystem::path programFolder = folder / "program";
    const std::filesystem::path userFolder = folder / "Documents" / "norvane";
    std::filesystem::create_directories(programFolder);
    std::filesystem::create_directories(userFolder);
    const std::filesystem::path user = userFolder / "User.mdb";
    // The statement is run on a copy of the file and takes one column away. What the case calls
    // lacked is the part of the message that names the column and its table.
    const struct Case {
        const char* name;
        const char* file;
        const char* statement;
        std::string lacked;
    } cases[] = {
        {"the current version", NORVANE_BIN_DIR "/User.mdb", "ALTER TABLE Options DROP COLUMN Option13",
         "the column Option13 of the table Options"},
        {"version 5.0.0000", NORVANE_USER_FIXTURE_5_0_0000, "ALTER TABLE Elements DROP COLUMN Designed",
         "the column Designed of the table Elements"},
    };
    auto settings = std::make_unique<Registry::MachineSettingsMemory>();
    settings->Set(Win32Api::ProgramKey(), "conUser", "User.mdb");
    Registry::Install(std::move(settings));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::copy_file(c.file, user, std::filesystem::copy_options::overwrite_existing);
        {
            // The inner block ends this connection's life before start-up opens the same file.
            Db::Connection file;
            file.Open(user, Db::OpenMode::ReadWrite);
            // The column is gone before start-up begins, so the old file goes through its update
            // without it and the check made afterwards has to find the gap.
            file.Execute(c.statement);
        }
        Program::StartupSteps steps = StepsToTheUserFile(folder, programFolder);
        // The wired update runs here, as the lack is to be found only once it is done. The box is
        // still expected under the title of the opening step.
        steps.UpdateDatabase = StartupWiring::Steps().UpdateDatabase;
        // The first step behind the update. Reaching it means that the missing column went
        // unnoticed.
        steps.LoadDeviceTypes = [] { ADD_FAILURE() << "the start went past the user file"; };
        steps.ShowStartWindow = [](Program::StartWindow) { ADD_FAILURE() << "no start window"; };
        const std::size_t boxes = dialogs->messageBox->Asked().size();
        RunToItsEnd(steps);
        const auto& asked = dialogs->messageBox->Asked();
        ASSERT_EQ(asked.size(), boxes + 1) << testing::PrintToString(BoxTexts());
        EXPECT_EQ(asked.back().title, "Error in DatabaseConnections.OpenConnectionUser");
        // For the first case the text looked for is the quoted path, then: lacks the column
        // Option13 of the table Options, which the program reads. The advice after it tells the
        // operator how to get a working file.
        EXPECT_NE(
            asked.back().text.find(QuotedPath(user.string()) + " lacks " + c.lacked +
                                   ", which the program reads. Once it is moved away, the next start sets "
                                   "up a new one"),
            std::string::npos)
            << asked.back().text;
        EXPECT_FALSE(conUser.IsOpen());
        // The operator is told to move the file away, so it must still be there. Its size is not
        // compared, because the update may have changed the file before the lack was found.
        EXPECT_TRUE(std::filesystem::exists(user)) << "the file is kept";
    }
    Registry::Install(nullptr);
    UserDataFolder.clear();
    std::filesystem::remove_all(folder);
}

// A user file of the current version that lacks tables the schema update makes gets them again, as
// the update makes them, and start-up goes on without a word.
TEST_F(StartupWiringTest, AUserFileLackingTablesOfTheUpdateGetsThemAgain) {
    const std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
    const std::filesystem::path programFolder = folder / "program";
    const std::filesystem::path userFolder = folder / "Documents" / "norvane";
    std::filesystem::create_directories(programFolder);
    std::filesystem::create_directories(userFolder);
    const std::filesystem::path user = userFolder / "User.mdb";
    // The user file is put in place directly and the program folder stays empty, so the missing
    // tables cannot come from a template there; the update has to make them.
    std::filesystem::copy_file(NORVANE_BIN_DIR "/User.mdb", user);
    {
        Db::Connection file;
        file.Open(user, Db::OpenMode::ReadWrite);
        file.Execute("DROP TABLE StartOffsets");
        file.Execute("DROP TABLE RadialMarkings");
    }
    auto settings = std::make_unique<Registry::MachineSettingsMemory>();
    settings->Set(Win32Api::ProgramKey(), "conUser", "User.mdb");
    Registry::Install(std::move(settings));
    Program::StartupSteps steps;
    const Program::Step none = [] {};
    for (Program::Step* step :
         {&steps.OpenConnectionLanguage, &steps.SelectLanguage, &steps.LoadCaptions, &steps.LoadMessageTexts,
          &steps.LoadOthers, &steps.LoadToolTipTexts, &steps.OpenConnectionDevices,
          &steps.OpenConnectionManufacturer, &steps.OpenConnectionDatabase})
        *step = none;
    // Capturing by reference is enough here, as the steps run inside this test while both paths
    // exist.
    steps.SetUserDataFolder = [&] { FileAccess::SetWorkingDirectory(folder / "Documents", programFolder); };
    steps.OpenConnectionUser = StartupWiring::Steps().OpenConnectionUser;
    steps.UpdateDatabase = StartupWiring::Steps().UpdateDatabase;
    // Ends the run on purpose at the first step behind the update, with code 0. The reason is
    // compared below, so that an end from another place is not taken for this one.
    steps.LoadDeviceTypes = [] { throw ProgramEnd{0, "past the update"}; };
    const std::filesystem::path before = std::filesystem::current_path();
    try {
        Program::Main(steps, {});
        ADD_FAILURE() << "the start did not reach the device types";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, "past the update");
    }
    std::filesystem::current_path(before);
    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
    ASSERT_TRUE(conUser.IsOpen());
    // The two rows agree in their first four values and differ in the last two. The first row
    // shows that the table is back; the refusal of the second shows its unique index, without
    // which both rows would be taken.
    conUser.Execute("INSERT INTO StartOffsets VALUES ('E', 'L\\E', 0, 0, 10, 20)");
    EXPECT_THROW(conUser.Execute("INSERT INTO StartOffsets VALUES ('E', 'L\\E', 0, 0, 30, 40)"), Db::Error)
        << "the placement's index is made with the table";
    // The query would fail without the table, and the 0 shows that it was made empty.
    EXPECT_EQ(conUser.Query("SELECT COUNT(*) FROM RadialMarkings").At(0, 0).Integer(), 0);
    // This start succeeded, so the connection is still open and has to be closed before the folder
    // with its file is removed.
    conUser.Close();
    Registry::Install(nullptr);
    UserDataFolder.clear();
    std::filesystem::remove_all(folder);
}

TEST_F(StartupWiringTest, TheOutputMarksAndTheSelectionReachTheView) {
    LabelRecord& label = AddProjectWithOneLabel("Plotter A3");
    label.LabelName = "T";
    label.LabelType = "Tag";
    label.HasMarkings = FlagTrue;
    // Tag positions and markings belong together by index, so both lists get the same length.
    label.TagPositions.resize(3);
    label.Markings.resize(3);
    for (MarkingRecord& marking : label.Markings) {
        marking.Format.LineCount = 1;
        marking.MarkingNo = 1;
    }
    // Each tag stands for one state: index 0 is neither selected nor filled, index 1 is selected,
    // and index 2 has a text and is filled.
    label.Markings[1].Selected = FlagTrue;
    label.Markings[2].Lines[0] = "X";
    label.Markings[2].Filled = FlagTrue;
    // The view calls below take no argument, so the label they work on has to be the current one
    // before they are made.
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 1;

    MainWindow::ViewCalls& view = *MainWindow::Current().view;
    // The test sets flags on the markings only, so a flag found on a tag position afterwards was
    // carried there by the installed view.
    view.SetTagHighlights();
    EXPECT_EQ(label.TagPositions[0].Selected, FlagFalse);
    EXPECT_EQ(label.TagPositions[1].Selected, FlagTrue) << "the selected tag is marked for the output";
    EXPECT_EQ(label.TagPositions[2].Filled, FlagTrue);
    view.SetTagHighlightsOff();
    for (const TagPosition& tag : label.TagPositions)
        EXPECT_EQ(tag.Selected, FlagFalse);
}

// Three copied texts pasted into one selected tag of a project fill it and the two tags after it;
// "Select all of this name" then selects the markings of that name on every label of the name.
TEST_F(StartupWiringTest, PasteIntoOneTagFillsTheFollowingTagsAndSelectAllSelects) {
    const std::filesystem::path bin = NORVANE_BIN_DIR;
    // Held in a variable to the end of the test, so that the handlers below work with copies and
    // the built files stay as they are.
    const TemporaryDataFiles files(TemporaryDataFiles::Copies{bin / "Norvane.mdb", bin / "User.mdb"});
    LabelRecord& label = AddProjectWithOneLabel("Plotter A3");
    label.LabelName = "T";
    label.LabelType = "Tag";
    label.HasMarkings = FlagTrue;
    label.VCount = 1;
    label.HCount = 4;
    // Four tags in one row, each 9000 wide with a gap of 1000: the tag at index 1 reaches from
    // 10000 to 19000. The position and its marking get the same rectangle, as they describe the
    // same tag.
    for (int32_t t = 0; t < 4; ++t) {
        label.TagPositions.push_back({FlagFalse, FlagFalse, 10000 * t, 0, 10000 * t + 9000, 8000});
        MarkingRecord marking;
        marking.Left = 10000 * t;
        marking.Right = 10000 * t + 9000;
        marking.Bottom = 8000;
        marking.Format.LineCount = 1;
        marking.Format.FontName = "ISO_3098";
        marking.Format.FontHeight = 30;
        marking.Format.FontWidth = 100;
        label.Markings.push_back(marking);
    }
    CurrentSegment = CurrentLabel = 0;
    CurrentMarking = 1;
    Highlighting::Highlight(true); // the operator's click on the second tag
    // The paste starts from the selection, so the texts checked below mean something only when
    // exactly one tag is selected.
    ASSERT_EQ(SelectedTagCount, 1);
    // The line breaks part the text into three entries, one for each tag from the selected one to
    // the end of the row.
    auto clipboard = std::make_shared<Clipboard::BusyClipboard>("A1\r\nA2\r\nA3");
    Clipboard::Install(clipboard);
    QuietHost host;
    MainWindow::Handlers::PasteFromClipboard(host, 0);
    Clipboard::Install(nullptr);
    std::vector<std::string> texts;
    for (const MarkingRecord& marking : CurrentLabelRecord().Markings)
        texts.push_back(marking.Lines[0]);
    // Filling starts at index 1, so A1 to A3 go to indexes 1 to 3 and the tag before the selected
    // one stays empty.
    ASSERT_EQ(texts, (std::vector<std::string>{"", "A1", "A2", "A3"})) << testing::PrintToString(BoxTexts());

    // The test loads no language file, so the texts are added by hand. The star is the place of
    // the number: with 3 tags selected the first text becomes "3 tags selected".
    MessageTexts.Add("msg074", "* tags selected");
    MessageTexts.Add("msg146", "No tag was selected. * tags are selected");
    // Drops the selection left by the paste. What is counted at the end then comes from the new
    // click on index 2 and from the command.
    ModelNeighbours::Current().ClearHighlighting(true);
    CurrentMarking = 2;
    Highlighting::Highlight(true);
    MainWindow::Handlers::HighlightAll(host, 0);
    ASSERT_FALSE(BoxTexts().empty());
    // A lower bound, as the empty tag at index 0 may be selected with the three pasted ones. The
    // box is then held to the number actually selected, whichever it is.
    EXPECT_GE(SelectedTagCount, 3) << "the pasted markings of the name at least";
    EXPECT_EQ(BoxTexts().back(), std::to_string(SelectedTagCount) + " tags selected");
}

} // namespace
