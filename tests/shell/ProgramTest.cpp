/*
 * Checks how the program starts and ends: the command line is turned into one file name and an
 * action, a start window is chosen, and Program::Main runs its steps in a fixed order. ProgramTest
 * hands Main a set of fakes that append their names to a shared log, which the tests compare with
 * kStartupOrder. Some fakes also check global state, because what Main does itself between two
 * steps leaves no entry in the log. A file from the command line adds one more entry after the
 * last startup step.
 */
#include "shell/Program.h"
#include "data/DataState.h"

#include "platform/error/AppError.h"
#include "shell/Global.h"
#include "shell/ProgramEnd.h"
#include "shell/Win32Api.h"
#include "tests/shell/RecordingShutdown.h"
#include "tests/shell/ShellFixture.h"

#include <filesystem>

namespace {

// The expected action belongs to the joined file name, not to the single arguments, so a case with
// several words still has one file and one action.
struct CommandLineCase {
    std::vector<std::string> arguments;
    std::string file;
    Program::CommandLineAction action;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, FileAndAction) {
    const auto& c = GetParam();
    const std::string file = Program::CommandLineFileOf(c.arguments);
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(Program::ActionFor(file), c.action);
}

using enum Program::CommandLineAction;
// A path with blanks may arrive in pieces, so the words are joined with one blank: "/home/u/My"
// and "Projects/A.mpr" give "/home/u/My Projects/A.mpr". By the same rule two files become the
// single name "a.mpr b.mpr". Enclosing quotes and outer blanks fall away, which leaves "" for
// arguments holding nothing else. The ending decides the action without regard to case, and it
// must be complete: "x.mp" and a bare "pr" give None.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        CommandLineCase{{}, "", None}, CommandLineCase{{"\"\"", " ", "\" \""}, "", None},
        CommandLineCase{{"/home/u/My", "Projects/A.mpr"}, "/home/u/My Projects/A.mpr", OpenProject},
        CommandLineCase{{"\"/home/u/My Projects/A.mpr\""}, "/home/u/My Projects/A.mpr", OpenProject},
        CommandLineCase{{"a.mpr", "b.mpr"}, "a.mpr b.mpr", OpenProject},
        CommandLineCase{{"X.Mpr"}, "X.Mpr", OpenProject},
        CommandLineCase{{"old.nvp"}, "old.nvp", OpenProject},
        CommandLineCase{{"plates.TRB"}, "plates.TRB", ImportPlateList},
        CommandLineCase{{"x.mp"}, "x.mp", None}, CommandLineCase{{"project.xml"}, "project.xml", None},
        CommandLineCase{{"pr"}, "pr", None}));

// A null video means that the setting is not stored at all, which is a different case from a
// stored text.
struct StartWindowCase {
    const char* title;
    const char* video;
    Program::StartWindow shown;
};

// WithParamInterface is used instead of TestWithParam because ShellFixture already derives from
// testing::Test, and a second such base would make the class ambiguous.
class StartWindowTest : public ShellFixture, public testing::WithParamInterface<StartWindowCase> {};

TEST_P(StartWindowTest, ByTitleThenVideo) {
    const auto& c = GetParam();
    AppTitle = c.title;
    if (c.video != nullptr) {
        machine->Set(Win32Api::ProgramKey(), "Video", c.video);
    }
    EXPECT_EQ(Program::ChooseStartWindow(), c.shown);
}

using enum Program::StartWindow;
// The title is looked at first and with regard to case: "Norvane" gives OwnBrand even with Video
// set to "1", while "norvane" falls through to the setting. There "1" gives Video, and "yes" ends
// in Neutral just as a missing value does.
INSTANTIATE_TEST_SUITE_P(Cases, StartWindowTest,
                         testing::Values(StartWindowCase{"Norvane", "1", OwnBrand},
                                         StartWindowCase{"Tolvane", nullptr, OwnBrand},
                                         StartWindowCase{"norvane", "1", Video},
                                         StartWindowCase{"Other Firm", "1", Video},
                                         StartWindowCase{"Other Firm", "yes", Neutral},
                                         StartWindowCase{"Other Firm", nullptr, Neutral}));

// Main changes the working folder of the whole process. The folder found at construction is
// therefore restored in the destructor, or later tests would start in the wrong place.
class ProgramTest : public ShellFixture {
protected:
    ProgramTest() : before_(std::filesystem::current_path()) {}
    ~ProgramTest() override { std::filesystem::current_path(before_); }

    // The step keeps the bare pointer and this, so the name must outlive it, as a string literal
    // does, and the step must not run after the fixture is gone.
    Program::Step Record(const char* name) {
        return [this, name] { log.push_back(name); };
    }

    // Every neighbour recorded by name; the checks of the program's own steps sit in the fakes that
    // follow them.
    Program::StartupSteps Steps() {
        Program::StartupSteps s;
        s.SetUserDataFolder = [this] {
            log.push_back("SetUserDataFolder");
            // Holds only if Main has stored the program folder under AppPath before it calls this
            // first step.
            EXPECT_EQ(user->Read("Settings", "AppPath"), Global::ProgramFolder());
        };
        s.OpenConnectionLanguage = [this] {
            log.push_back("OpenConnectionLanguage");
            // The working folder must already be the program folder when the first connection is
            // opened.
            EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Global::ProgramFolder()));
        };
        s.SelectLanguage = [this] {
            log.push_back("SelectLanguage");
            LanguageName = "English";
        };
        s.LoadCaptions = Record("LoadCaptions");
        s.LoadMessageTexts = Record("LoadMessageTexts");
        s.LoadOthers = Record("LoadOthers");
        s.LoadToolTipTexts = Record("LoadToolTipTexts");
        s.OpenConnectionDevices = Record("OpenConnectionDevices");
        s.OpenConnectionManufacturer = Record("OpenConnectionManufacturer");
        s.OpenConnectionDatabase = Record("OpenConnectionDatabase");
        s.OpenConnectionUser = Record("OpenConnectionUser");
        s.UpdateDatabase = Record("UpdateDatabase");
        s.LoadDeviceTypes = Record("LoadDeviceTypes");
        s.LoadManufacturers = Record("LoadManufacturers");
        // The answer true must reach UpdateServerReachable, which the GetUserSymbols fake checks
        // two steps later.
        s.ProbeUpdateServer = [this] {
            log.push_back("ProbeUpdateServer");
            return true;
        };
        s.GetUserSymbols = [this] {
            log.push_back("GetUserSymbols");
            // Main must have reset the project list and the counter by now, after the language has
            // been selected for the second time.
            EXPECT_EQ(LastProject, -1);
            EXPECT_EQ(ProjectNumber, 0);
            EXPECT_TRUE(UpdateServerReachable);
        };
        s.GetOemSymbols = Record("GetOemSymbols");
        s.LoadColors = Record("LoadColors");
        s.LoadStandardFonts = Record("LoadStandardFonts");
        s.LoadPlotterFonts = Record("LoadPlotterFonts");
        s.LoadFontGroups = Record("LoadFontGroups");
        s.LoadPrinterFonts = Record("LoadPrinterFonts");
        s.LoadSymbolFonts = Record("LoadSymbolFonts");
        s.LoadFontHeights = Record("LoadFontHeights");
        s.LoadPensAndTools = Record("LoadPensAndTools");
        s.LoadRanges = Record("LoadRanges");
        s.LoadFontAscendersAndDescenders = Record("LoadFontAscendersAndDescenders");
        s.LoadPrimaryLanguageIds = Record("LoadPrimaryLanguageIds");
        s.LoadAlternativeDeviceTypes = Record("LoadAlternativeDeviceTypes");
        s.LoadAlternativeBasePlates = Record("LoadAlternativeBasePlates");
        s.ShowStartWindow = [this](Program::StartWindow shown) {
            log.push_back("ShowStartWindow");
            startWindow = shown;
        };
        s.CreateMainWindow = [this] {
            log.push_back("CreateMainWindow");
            // All current indexes must be -1 before the main window exists. The startup test sets
            // CurrentProject to 3 beforehand, so for that one the check shows a real reset.
            for (int32_t index : {CurrentProject, CurrentBasePlate, CurrentSegment, CurrentLabel, CurrentTag,
                                  CurrentMarking}) {
                EXPECT_EQ(index, -1);
            }
            return Program::MainWindowMetrics{930, 30};
        };
        s.CloseConnectionLanguage = Record("CloseConnectionLanguage");
        s.CloseConnectionDevices = Record("CloseConnectionDevices");
        s.CloseConnectionManufacturer = Record("CloseConnectionManufacturer");
        // The path is logged together with the step name, so one log entry proves both the chosen
        // action and the file it was given.
        s.OpenProject = [this](std::string& path) { log.push_back("OpenProject " + path); };
        s.ImportPlateList = [this](std::string& path) { log.push_back("ImportPlateList " + path); };
        return s;
    }

    std::vector<std::string> log;
    Program::StartWindow startWindow = Program::StartWindow::Neutral;

private:
    std::filesystem::path before_;
};

// SelectLanguage stands here twice, before the texts are loaded and again after the update server
// was probed. Only the language, devices and manufacturer connections are closed at the end of
// startup; the database and user connections are left to the shutdown steps.
const std::vector<std::string> kStartupOrder = {"SetUserDataFolder",
                                                "OpenConnectionLanguage",
                                                "SelectLanguage",
                                                "LoadCaptions",
                                                "LoadMessageTexts",
                                                "LoadOthers",
                                                "LoadToolTipTexts",
                                                "OpenConnectionDevices",
                                                "OpenConnectionManufacturer",
                                                "OpenConnectionDatabase",
                                                "OpenConnectionUser",
                                                "UpdateDatabase",
                                                "LoadDeviceTypes",
                                                "LoadManufacturers",
                                                "ProbeUpdateServer",
                                                "SelectLanguage",
                                                "GetUserSymbols",
                                                "GetOemSymbols",
                                                "LoadColors",
                                                "LoadStandardFonts",
                                                "LoadPlotterFonts",
                                                "LoadFontGroups",
                                                "LoadPrinterFonts",
                                                "LoadSymbolFonts",
                                                "LoadFontHeights",
                                                "LoadPensAndTools",
                                                "LoadRanges",
                                                "LoadFontAscendersAndDescenders",
                                                "LoadPrimaryLanguageIds",
                                                "LoadAlternativeDeviceTypes",
                                                "LoadAlternativeBasePlates",
                                                "ShowStartWindow",
                                                "CreateMainWindow",
                                                "CloseConnectionLanguage",
                                                "CloseConnectionDevices",
                                                "CloseConnectionManufacturer"};

TEST_F(ProgramTest, StartupRunsEveryStepInOrder) {
    // The stored title must replace the "Norvane" set by the fixture. As it is a foreign title and
    // no Video value is stored, the start window has to be Neutral.
    machine->Set(Win32Api::ProgramKey(), "AppTitle", "Other Firm");
    CurrentProject = 3;
    EXPECT_TRUE(Program::Main(Steps(), {"\"/home/u/My Projects/A.mpr\""}));
    auto expected = kStartupOrder;
    expected.push_back("OpenProject /home/u/My Projects/A.mpr");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(AppTitle, "Other Firm");
    EXPECT_EQ(startWindow, Program::StartWindow::Neutral);
    EXPECT_EQ(LanguageName, "English");
    // Both zoom values are those expected with the metrics 930 and 30 that the CreateMainWindow
    // fake returns.
    EXPECT_FLOAT_EQ(DefaultZoom, 0.003F);
    EXPECT_FLOAT_EQ(MaxZoom, 0.033F);
    EXPECT_TRUE(Boxes().empty());
}

// A relative name is resolved against the given folder and tidied: from "/home/u/w",
// "../x/./b.mpr" steps out of w and drops the dot, giving "/home/u/x/b.mpr". An absolute name
// ignores the folder, and an empty one stays empty instead of turning into the folder itself, so
// that "no file" remains recognisable.
TEST(CommandLineFileTest, ARelativeFileIsNamedFromTheStartingFolder) {
    EXPECT_EQ(Program::AbsoluteFrom("a.mpr", "/home/u"), "/home/u/a.mpr");
    EXPECT_EQ(Program::AbsoluteFrom("../x/./b.mpr", "/home/u/w"), "/home/u/x/b.mpr");
    EXPECT_EQ(Program::AbsoluteFrom("/abs/c.mpr", "/home/u"), "/abs/c.mpr");
    EXPECT_EQ(Program::AbsoluteFrom("", "/home/u"), "");
}

TEST_F(ProgramTest, PlateListImportedAndOtherFilesIgnored) {
    // Taken before Main runs, since Main moves to the program folder while the file has to be
    // named from the folder the program was started in.
    const std::string start = std::filesystem::current_path().string();
    Program::Main(Steps(), {"plates.trb"});
    EXPECT_EQ(log.back(), "ImportPlateList " + (std::filesystem::path(start) / "plates.trb").string());
    // The second run appends to the same log, so the entries of the first must go before the whole
    // list can be compared.
    log.clear();
    Program::Main(Steps(), {"project.xml"});
    EXPECT_EQ(log, kStartupOrder);
}

// An AppError thrown by a step is caught in Main, which then returns false and shows one box. With
// LoadOthers as the last entry, neither a later step nor the opening of A.mpr can have run.
TEST_F(ProgramTest, AnErrorSkipsTheRemainingStepsAndIsShownUnderMain) {
    auto steps = Steps();
    steps.LoadOthers = [this] {
        log.push_back("LoadOthers");
        throw AppError(ErrTypeMismatch, "Type mismatch");
    };
    EXPECT_FALSE(Program::Main(steps, {"A.mpr"}));
    EXPECT_EQ(log.back(), "LoadOthers");
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].title, "Norvane");
    // The box text is the error's number, a colon and its message; ErrTypeMismatch appears as 13.
    EXPECT_EQ(Boxes()[0].text, "13: Type mismatch");
}

// ProgramEnd is no error to report: it must leave Main uncaught and without a message box, so the
// caller has to handle it.
TEST_F(ProgramTest, ProgramEndPassesThrough) {
    auto steps = Steps();
    steps.OpenConnectionDevices = [] { throw ProgramEnd{1, "conDevices missing"}; };
    EXPECT_THROW(Program::Main(steps, {}), ProgramEnd);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProgramTest, ShutdownOrder) {
    // The recorded steps hold a reference to this fixture's log, so they must not be run once the
    // test is over.
    Program::InstallShutdown(RecordingShutdown(log));
    Program::Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"CloseConnectionDatabase", "CloseConnectionUser",
                                             "CloseConnectionDevices", "CloseConnectionLanguage",
                                             "CloseConnectionManufacturer", "SaveRecentFiles"}));
}

} // namespace
