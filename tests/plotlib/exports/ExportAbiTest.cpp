// libnvplot.so as a foreign caller meets it: the C harness loads the built library with dlopen and
// calls the exports by reference; the bytes are read back from the spool file sink.

#include "tests/plotlib/exports/HarnessRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {

using HarnessTest::HarnessRun;
using HarnessTest::Joined;
using HarnessTest::RunHarness;
using Lines = std::vector<std::string>;

const std::string PenPlotterHeader = "IN;IP0,0,4000,4000;SC0,10000,0,10000;PU;";
// The hex escape ends at the dot. A hexadecimal digit directly after \x1b would be taken into the
// escape and change the byte.
const std::string EngraverHeader = "IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;";
const std::string InitPenPlotter = "Plotter_initialisieren 1 0 1";
// The harness prints the return value first and the call's three arguments after it, so the 0 is
// the result and "1 0 1" repeats InitPenPlotter.
const std::string PenPlotterReady = "Plotter_initialisieren 0 1 0 1";

std::string Fixture(const std::string& name) {
    return HarnessTest::ReadFile(std::string(NORVANE_FIXTURES) + "/plotlib/exports/" + name);
}

// Comparing whole sets catches both directions: an export that disappeared, and a helper or C++
// symbol that became visible by accident. A new export has to be added to the list and to the
// count below it.
TEST(ExportList, TheLibraryExportsExactlyItsCalls) {
    const std::set<std::string> expected = {"Ausgabemodus",
                                            "Convert_to_PlotterCharSet",
                                            "Ellipse_plotten",
                                            "Ellipsenbogen_fortsetzen",
                                            "Ellipsenbogen_plotten",
                                            "GetClipboardUNIText",
                                            "GetNvplotVersion",
                                            "GetPlotterBootProgramVersion",
                                            "GetPlotterFirmwareVersion",
                                            "GetPlotterFixtures",
                                            "GetPlotterHardwareVersion",
                                            "GetPlotterId",
                                            "GetToolinfo",
                                            "GetTakenBytes",
                                            "GetUnsentBytes",
                                            "Linie_plotten",
                                            "NewPage",
                                            "PausePlot",
                                            "PenDown",
                                            "PenUp",
                                            "PlotHpglFileStep",
                                            "PlotterListe_anzeigen",
                                            "Plotter_Geschwindigkeit",
                                            "Plotter_HPGL_Datei_ausgeben",
                                            "Plotter_Stift_waehlen",
                                            "Plotter_Strecke_ausgeben",
                                            "Plotter_Text_ausgeben",
                                            "Plotter_Text_ausgeben_invers",
                                            "Plotter_Textlaenge",
                                            "Plotter_Zeichenlaenge",
                                            "Plotter_initialisieren",
                                            "Plotter_positionieren",
                                            "Plotterliste_aktualisieren",
                                            "Plot_Job_beenden",
                                            "Plot_abbrechen",
                                            "PreparePenOption",
                                            "Rahmen_plotten",
                                            "Rechteck_plotten",
                                            "ResumePlot",
                                            "SetImmersionSpeed",
                                            "SetRotationSpeed",
                                            "SetSerialNumber",
                                            "SetUnderline",
                                            "Streckenabschnitt_plotten",
                                            "UploadFirmware"};
    // A name entered twice collapses in the set, so the count notices a duplicate that the
    // comparison below could not show.
    ASSERT_EQ(expected.size(), 45u);

    // With these options nm lists the defined dynamic symbols, one per line, as address, type
    // letter and name.
    std::istringstream listing(
        HarnessTest::RunTool({"nm", "-D", "--defined-only", NORVANE_BIN_DIR "/libnvplot.so"}));
    std::set<std::string> exported;
    for (std::string line; std::getline(listing, line);) {
        // The name is what follows the last blank. On a line without a blank, find_last_of gives
        // npos, which wraps to 0 when 1 is added, so the whole line is taken and shows up in the
        // comparison.
        exported.insert(line.substr(line.find_last_of(' ') + 1));
    }
    EXPECT_EQ(exported, expected);
}

TEST(ExportList, VersionNeedsNoInitialisation) {
    const HarnessRun run = RunHarness({"GetNvplotVersion"});
    ASSERT_EQ(run.ExitCode, 0);
    // The first number is the length of the text after it: 22 characters, counting both blanks
    // before DEBUG. Changing the version text means changing the number as well.
    EXPECT_EQ(run.Results, Lines{"GetNvplotVersion 22 5.35  DEBUG 20.10,2020"});
}

// One script with its expected output. Results holds one line per script call, in order. The
// expected bytes are given either in Jobs or in a fixture file, and a set Fixture makes the test
// ignore Jobs.
struct StreamCase {
    const char* Name;
    Lines Script;
    Lines Results;
    Lines Jobs;               // exact jobs, or
    // Null unless a case names a file. The fixture comparison joins the jobs first, so it does not
    // pin where one job ends and the next begins; a case that is about job boundaries has to use
    // Jobs.
    const char* Fixture = {}; // all jobs one after the other
};

class ByteStream : public testing::TestWithParam<StreamCase> {};

TEST_P(ByteStream, IsExactlyTheDevicesStream) {
    const StreamCase& c = GetParam();
    const HarnessRun run = RunHarness(c.Script);
    // A harness that stopped early would leave partial results and jobs, so the comparisons are
    // not tried unless it ended normally.
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, c.Results);
    if (c.Fixture != nullptr) {
        EXPECT_EQ(Joined(run.Jobs), Fixture(c.Fixture));
    } else {
        EXPECT_EQ(run.Jobs, c.Jobs);
    }
}

// Shared by the frame and the rectangle, which describe the same outline differently.
// Rahmen_plotten takes a width and a height, Rechteck_plotten the opposite corner: 10000 + 40000 =
// 50000 and 60000 - 30000 = 30000. After PDPR the moves are relative: right, down, left, up.
const std::string FrameStream = ";ST8;PA1000,6004;\nPA1000,6004;\n\n;PDPR4003,0,0,-3002,-4002,0,0,3002;\nPU";

// Ending a job sends its closing sequence as a job of its own, hence the second entry in those
// cases. _G1,0.0 appears there after a speed of 200 but not after a speed of 0. A repeated speed
// of 150 and a speed of -1 return 0 and send nothing, yet the next initialisation starts a new job
// that carries VS15.0 again. Ellipses report their box back sorted: 20000 10000 0 0 returns as 0
// 10000 20000 0. The last case has empty Jobs and no fixture, so it expects that nothing was sent.
INSTANTIATE_TEST_SUITE_P(
    Exports, ByteStream,
    testing::Values(
        StreamCase{"Line",
                   {InitPenPlotter, "Linie_plotten 0 0 10000 5000"},
                   {PenPlotterReady, "Linie_plotten 0"},
                   {PenPlotterHeader + ";ST8;PA0,0;\nPA0,0;\n\n;PDPA1000,500;\n\nPU"}},
        StreamCase{"FrameWithoutRadius",
                   {InitPenPlotter, "Rahmen_plotten 10000 60000 40000 30000 0"},
                   {PenPlotterReady, "Rahmen_plotten 0"},
                   {PenPlotterHeader + FrameStream}},
        StreamCase{"RectangleIsTheFrame",
                   {InitPenPlotter, "Rechteck_plotten 10000 60000 50000 30000"},
                   {PenPlotterReady, "Rechteck_plotten 0"},
                   {PenPlotterHeader + FrameStream}},
        StreamCase{"FrameWithRadius",
                   {InitPenPlotter, "Rahmen_plotten 10000 60000 40000 30000 5000"},
                   {PenPlotterReady, "Rahmen_plotten 0"},
                   {},
                   "frame_radius.hpgl"},
        StreamCase{"Circle",
                   {InitPenPlotter, "Ellipse_plotten 0 10000 10000 0"},
                   {PenPlotterReady, "Ellipse_plotten 0 0 10000 10000 0"},
                   {},
                   "circle.hpgl"},
        StreamCase{"EllipseTwiceAsWideAsHighWithItsBoxSorted",
                   {InitPenPlotter, "Ellipse_plotten 20000 10000 0 0"},
                   {PenPlotterReady, "Ellipse_plotten 0 0 10000 20000 0"},
                   {},
                   "ellipse.hpgl"},
        StreamCase{"CounterClockwiseArc",
                   {InitPenPlotter, "Ellipsenbogen_plotten 0 20000 20000 0 20000 10000 10000 20000 2 1"},
                   {PenPlotterReady, "Ellipsenbogen_plotten 0 0 20000 20000 0"},
                   {},
                   "arc.hpgl"},
        StreamCase{"Text",
                   {InitPenPlotter, "Plotter_Text_ausgeben AB HP_2 35 100 10000 10000 0"},
                   {PenPlotterReady, "Plotter_Text_ausgeben 0"},
                   {},
                   "text.hpgl"},
        StreamCase{"EngraverEndOfJobSwitchesTheSpindleOff",
                   {"Plotter_initialisieren 9 0 1", "SetRotationSpeed 200", "Plot_Job_beenden"},
                   {"Plotter_initialisieren 0 9 0 1", "SetRotationSpeed 0", "Plot_Job_beenden 0"},
                   {EngraverHeader + ";\n_G1,200.0;\n", ";SP0;;PU;_G1,0.0;PA47200,29600;_NP;;SP0;"}},
        StreamCase{"EngraverEndOfJobWithTheSpindleStopped",
                   {"Plotter_initialisieren 9 0 1", "SetRotationSpeed 0", "Plot_Job_beenden"},
                   {"Plotter_initialisieren 0 9 0 1", "SetRotationSpeed 0", "Plot_Job_beenden 0"},
                   {EngraverHeader + ";\n_G1,0.0;\n", ";SP0;;PU;PA47200,29600;_NP;;SP0;"}},
        StreamCase{"PenPlotterParksThePen",
                   {InitPenPlotter, "Plot_Job_beenden"},
                   {PenPlotterReady, "Plot_Job_beenden 0"},
                   {PenPlotterHeader, ";SP0;PU;PA43180,29700;SP0;;SP0;"}},
        StreamCase{"SpeedIsWrittenOnceAndSentAgainByTheNextInitialisation",
                   {InitPenPlotter, "Plotter_Geschwindigkeit 150", "Plotter_Geschwindigkeit 150",
                    "Plotter_Geschwindigkeit -1", InitPenPlotter},
                   {PenPlotterReady, "Plotter_Geschwindigkeit 0", "Plotter_Geschwindigkeit 0",
                    "Plotter_Geschwindigkeit 0", PenPlotterReady},
                   {PenPlotterHeader + ";\nVS15.0;\n", PenPlotterHeader + ";\nVS15.0;SP0;\n"}},
        StreamCase{"PenOptionOnAnEngraver",
                   {"Plotter_initialisieren 5 0 1", "PreparePenOption 7"},
                   {"Plotter_initialisieren 0 5 0 1", "PreparePenOption 0 1"},
                   {EngraverHeader + ";\nPP1;\n"}},
        StreamCase{"PenOptionOnAPenPlotterBeforeInitialisation",
                   {"PreparePenOption 7"},
                   {"PreparePenOption 0 7"},
                   {}}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.Name); });

// The job-size check ends a job of more than 10240 bytes after the export that crossed the limit;
// the next export starts the next job without a header.
TEST(JobSplit, AJobOf10240BytesRuns) {
    // The second number of fill is the size the job reaches with its header included: one job of
    // exactly 10240 bytes comes out, although the initialisation had already written to it.
    const HarnessRun run = RunHarness({InitPenPlotter, "fill 1 10240"});
    ASSERT_EQ(run.Results, (Lines{PenPlotterReady, "fill 0"}));
    ASSERT_EQ(run.Jobs.size(), 1u);
    EXPECT_EQ(run.Jobs[0].size(), 10240u);
    // One entry in Jobs would look the same whether the job was ended or is still open. The event
    // log tells them apart, and 10240 must still count as within the limit.
    EXPECT_EQ(run.Events.find("\tend"), std::string::npos);
}

// One byte more crosses the limit. The fill itself still returns 0 and its job keeps all 10241
// bytes, because the check comes after the export's output and does not cut it.
TEST(JobSplit, AJobOf10241BytesIsEnded) {
    const HarnessRun run = RunHarness({InitPenPlotter, "fill 1 10241", "Linie_plotten 0 0 10000 5000"});
    ASSERT_EQ(run.Results, (Lines{PenPlotterReady, "fill 0", "Linie_plotten 0"}));
    ASSERT_EQ(run.Jobs.size(), 2u);
    EXPECT_EQ(run.Jobs[0].size(), 10241u);
    // rfind with position 0 tests for a prefix: the second job begins with the line's own ST8, not
    // with the header.
    EXPECT_EQ(run.Jobs[1].rfind(";ST8;", 0), 0u);
}

// Ports 1 to 50 take a channel each and the 51st gets -1. Port 7 is initialised once more at the
// end to show that a full table does not refuse a port that already has its channel.
TEST(Channels, TheFiftyFirstChannelIsRefused) {
    Lines script;
    Lines expected;
    for (int port = 1; port <= 51; ++port) {
        script.push_back("Plotter_initialisieren 1 0 " + std::to_string(port));
        expected.push_back("Plotter_initialisieren " + std::string(port <= 50 ? "0" : "-1") + " 1 0 " +
                           std::to_string(port));
    }
    script.push_back("Plotter_initialisieren 1 0 7");
    expected.push_back("Plotter_initialisieren 0 1 0 7");
    const HarnessRun run = RunHarness(script);
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, expected);
}

// The failed call with type 12 also ends the use of the channel initialised before it, so drawing
// returns -5 just as it did before the first initialisation. The refused calls, Plot_Job_beenden
// among them, add nothing to the job, which holds the header alone.
TEST(Initialisation, DrawingAfterAFailedInitialisationIsRefused) {
    const HarnessRun run = RunHarness({"Linie_plotten 0 0 10000 5000", InitPenPlotter,
                                       "Plotter_initialisieren 12 0 1", "Linie_plotten 0 0 10000 5000",
                                       "Plotter_initialisieren -1 0 0", "Plot_Job_beenden", "PenUp"});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Linie_plotten -5", PenPlotterReady, "Plotter_initialisieren -1 12 0 1",
                                  "Linie_plotten -5", "Plotter_initialisieren -1 -1 0 0",
                                  "Plot_Job_beenden -5", "PenUp -5"}));
    EXPECT_EQ(run.Jobs, Lines{PenPlotterHeader});
}

// Covers which return value belongs to which refusal. A size or scale of 0, a text of 1025
// characters and a font given as - yield -1, an unknown font yields -2, and a text given as -
// yields 0 without drawing. Measuring uses the same values as drawing. The missing file is passed
// with scale 0 and gives -1, not the -2 of a missing file, which shows that the scale is checked
// before the file.
TEST(BadInput, IsRefusedBeforeAnythingIsSent) {
    const HarnessRun run = RunHarness(
        {InitPenPlotter, "Plotter_Text_ausgeben AB HP_2 0 100 0 0 0",
         "Plotter_Text_ausgeben AB HP_2 35 0 0 0 0", "Plotter_Text_ausgeben *1025 HP_2 35 100 0 0 0",
         "Plotter_Text_ausgeben AB - 35 100 0 0 0", "Plotter_Text_ausgeben AB No_Such_Font 35 100 0 0 0",
         "Plotter_Text_ausgeben - HP_2 35 100 0 0 0", "Plotter_HPGL_Datei_ausgeben /no/such/file.plt 0 0 0 0",
         "Plotter_HPGL_Datei_ausgeben - 1000 0 0 0", "SetRotationSpeed -1", "SetImmersionSpeed -1",
         "Plotter_Textlaenge AB HP_2 0 100", "Plotter_Textlaenge *1025 HP_2 35 100",
         "Plotter_Textlaenge AB - 35 100", "Plotter_Textlaenge AB No_Such_Font 35 100",
         "Plotter_Textlaenge - HP_2 35 100"});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results,
              (Lines{PenPlotterReady, "Plotter_Text_ausgeben -1", "Plotter_Text_ausgeben -1",
                     "Plotter_Text_ausgeben -1", "Plotter_Text_ausgeben -1", "Plotter_Text_ausgeben -2",
                     "Plotter_Text_ausgeben 0", "Plotter_HPGL_Datei_ausgeben -1",
                     "Plotter_HPGL_Datei_ausgeben -1", "SetRotationSpeed -1", "SetImmersionSpeed -1",
                     "Plotter_Textlaenge -1", "Plotter_Textlaenge -1", "Plotter_Textlaenge -1",
                     "Plotter_Textlaenge -2", "Plotter_Textlaenge 0"}));
    EXPECT_EQ(run.Jobs, Lines{PenPlotterHeader});
}

// The box has no width, so the result is -1, but by then it has been sorted and written back (0 0
// 0 5000 becomes 0 5000 0 0) and ST8 has gone out. The missing file has a valid scale of 1000 here
// and therefore gives -2.
TEST(BadInput, AnEmptyEllipseSendsOnlyItsSt8AndAMissingFileNothing) {
    const HarnessRun run = RunHarness({InitPenPlotter, "Ellipse_plotten 0 0 0 5000",
                                       "Plotter_HPGL_Datei_ausgeben /no/such/file.plt 1000 0 0 0"});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results,
              (Lines{PenPlotterReady, "Ellipse_plotten -1 0 5000 0 0", "Plotter_HPGL_Datei_ausgeben -2"}));
    EXPECT_EQ(run.Jobs, Lines{PenPlotterHeader + ";ST8;"});
}

TEST(BadInput, AFileThatIsNoHpglOrNoRegularFileSendsNothing) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("abi-not-hpgl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream creates the file and closes it at the end of the statement, so the
    // harness finds it complete.
    std::ofstream(folder / "empty.plt");
    // The explicit length fixes the file at six bytes without relying on a terminator, and binary
    // mode writes them unchanged.
    std::ofstream(folder / "random.plt", std::ios::binary) << std::string("\x01\x02\x8f\x03\x04\xfe", 6);
    const std::string empty = (folder / "empty.plt").string();
    const std::string random = (folder / "random.plt").string();
    // Regular files with unusable content give -8; a device or a folder gives -2. /dev/zero has no
    // end, so an export that tried to read it through before checking the kind of file would not
    // come back. The step export must refuse in the same way, and its second number is 1 on these
    // refusals too.
    const HarnessRun run = RunHarness(
        {InitPenPlotter, "Plotter_HPGL_Datei_ausgeben " + empty + " 1000 0 0 0",
         "Plotter_HPGL_Datei_ausgeben " + random + " 1000 0 0 0", "PlotHpglFileStep " + empty + " 1000 0 0 0",
         "Plotter_HPGL_Datei_ausgeben /dev/zero 1000 0 0 0", "PlotHpglFileStep /dev/zero 1000 0 0 0",
         "Plotter_HPGL_Datei_ausgeben " + folder.string() + " 1000 0 0 0"});
    // Removed before the assertions, since a failing ASSERT leaves the function and would leave
    // the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results,
              (Lines{PenPlotterReady, "Plotter_HPGL_Datei_ausgeben -8", "Plotter_HPGL_Datei_ausgeben -8",
                     "PlotHpglFileStep -8 1", "Plotter_HPGL_Datei_ausgeben -2", "PlotHpglFileStep -2 1",
                     "Plotter_HPGL_Datei_ausgeben -2"}));
    EXPECT_EQ(run.Jobs, Lines{PenPlotterHeader});
}

TEST(HpglFileSteps, AFileSentInStepsIsTheJobSentAtOnce) {
    // The path is joined by literal concatenation, so NORVANE_FIXTURES has to be a string literal.
    const std::string line = NORVANE_FIXTURES "/plotlib/exports/line.plt";
    const HarnessRun whole = RunHarness(
        {InitPenPlotter, "Plotter_HPGL_Datei_ausgeben " + line + " 2000 10000 0 30", "Plot_Job_beenden"});
    const HarnessRun steps =
        RunHarness({InitPenPlotter, "PlotHpglFileStep " + line + " 2000 10000 0 30", "Plot_Job_beenden"});
    ASSERT_EQ(whole.ExitCode, 0);
    ASSERT_EQ(steps.ExitCode, 0);
    // The last line of the whole run is its Plot_Job_beenden result. Reusing it demands that
    // closing the job reports the same after either way of sending the file.
    EXPECT_EQ(steps.Results, (Lines{PenPlotterReady, "PlotHpglFileStep 0 1", whole.Results.back()}));
    EXPECT_EQ(steps.Jobs, whole.Jobs);
}

// The harness expands *1024 to a text of that many characters. The limit is inclusive, and both
// sides of it are tested on one channel, so the accepted text does not affect the refusal after
// it.
TEST(TextLimit, ATextOf1024CharactersIsDrawnAndOneOf1025Refused) {
    const HarnessRun run = RunHarness({InitPenPlotter, "Plotter_Text_ausgeben *1024 HP_2 35 100 0 0 0",
                                       "Plotter_Text_ausgeben *1025 HP_2 35 100 0 0 0"});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{PenPlotterReady, "Plotter_Text_ausgeben 0", "Plotter_Text_ausgeben -1"}));
}

// A marking text's statement ends never reach the program as such: they draw as blanks. A line feed
// is a character control of the renderer and starts a new line.
TEST(TextBytes, StatementEndsDrawAsBlanks) {
    // The text is built to do harm if its carriage returns got through: the T statement would end
    // after A, and E and P3 would be read as statements of the program. The doubled backslash
    // hands the escape to the harness as text.
    const HarnessRun controls =
        RunHarness({InitPenPlotter, "Plotter_Text_ausgeben A\\x0dE\\x0dP3\\x0dB HP_2 35 100 10000 10000 0"});
    const HarnessRun blanks =
        RunHarness({InitPenPlotter, "Plotter_Text_ausgeben A\\x20E\\x20P3\\x20B HP_2 35 100 10000 10000 0"});
    const HarnessRun newLine =
        RunHarness({InitPenPlotter, "Plotter_Text_ausgeben A\\x20E\\x20P3\\x0aB HP_2 35 100 10000 10000 0"});
    ASSERT_EQ(controls.Results, (Lines{PenPlotterReady, "Plotter_Text_ausgeben 0"}));
    // Makes sure that something was drawn; otherwise two jobs without strokes would satisfy the
    // equality below.
    EXPECT_NE(Joined(controls.Jobs).find(";PD"), std::string::npos);
    EXPECT_EQ(controls.Jobs, blanks.Jobs);
    ASSERT_EQ(newLine.Results, (Lines{PenPlotterReady, "Plotter_Text_ausgeben 0"}));
    // The line feed moves B to a new line, so this job has to differ from the one in which B
    // follows a blank.
    EXPECT_NE(newLine.Jobs, blanks.Jobs);
}

// Before initialisation a query fails with -5. On a pen plotter it returns 0, meaning no
// characters, and leaves the caller's buffer as it was. The query itself must not reach the device
// either, so the job stays at its header.
TEST(DeviceQueries, APenPlotterAnswersNothing) {
    const HarnessRun run =
        RunHarness({"GetPlotterFirmwareVersion", InitPenPlotter, "GetPlotterFirmwareVersion", "GetToolinfo"});
    EXPECT_EQ(run.Results, (Lines{"GetPlotterFirmwareVersion -5 untouched", PenPlotterReady,
                                  "GetPlotterFirmwareVersion 0 untouched", "GetToolinfo 0 untouched"}));
    EXPECT_EQ(run.Jobs, Lines{PenPlotterHeader});
}

// The input is UTF-16 with a little-endian byte order mark: after FFFE, 4100 and 4200 are A and B,
// and AC20 is the euro sign U+20AC, which becomes the single byte 80. The count leaves out the
// closing 00, so AB gives 2 although three bytes are shown.
TEST(TextConversion, NeedsNoInitialisation) {
    const HarnessRun run = RunHarness(
        {"Convert_to_PlotterCharSet FFFE41004200 HP_2 1", "Convert_to_PlotterCharSet FFFEAC20 HP_2 1"});
    EXPECT_EQ(run.Results,
              (Lines{"Convert_to_PlotterCharSet 0 2 41 42 00", "Convert_to_PlotterCharSet 0 1 80 00"}));
}

TEST(DeviceList, AMachineWithoutPlottersListsNone) {
    const HarnessRun run = RunHarness({"Plotterliste_aktualisieren", "Plotter_initialisieren -1 0 0"});
    EXPECT_EQ(run.Results, (Lines{"Plotterliste_aktualisieren 0", "Plotter_initialisieren -1 -1 0 0"}));
}

// A printer that machine.ini declares on a file receives the jobs one after the other, as the sink
// keeps them.
TEST(MachinePrinter, ReceivesTheSinksBytes) {
    const Lines script = {"Plotter_initialisieren 9 0 1", "SetRotationSpeed 200",
                          "Linie_plotten 0 0 10000 5000", "Plot_Job_beenden"};
    const HarnessRun sink = RunHarness(script);
    const HarnessRun printer = RunHarness(script, HarnessTest::Spooler::MachinePrinter);
    ASSERT_EQ(printer.ExitCode, 0);
    EXPECT_EQ(printer.Results, sink.Results);
    // Two empty outputs would also be equal, so the comparison below counts only with bytes in the
    // file. The file has no job boundaries, which is why the sink's jobs are joined.
    EXPECT_FALSE(printer.PrinterFile.empty());
    EXPECT_EQ(printer.PrinterFile, Joined(sink.Jobs));
}

// libcups and the forty libraries it brings are loaded when CUPS is first asked (here the refreshed
// device list asks for its queues), FreeType and HarfBuzz when a text is first shaped; a job to a
// device loads none of them.
TEST(MachinePrinter, AJobToADeviceLoadsNeitherCupsNorShaping) {
    // The order of the script matters: the first three probes must run after the job and before
    // the list is refreshed, because refreshing is what loads CUPS.
    const HarnessRun run =
        RunHarness({"Plotter_initialisieren 9 0 1", "Linie_plotten 0 0 10000 5000", "Plot_Job_beenden",
                    "loaded libcups.so.2", "loaded libharfbuzz.so.0", "loaded libfreetype.so.6",
                    "Plotterliste_aktualisieren", "loaded libcups.so.2"},
                   HarnessTest::Spooler::MachinePrinter);
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Results.size(), 8u);
    EXPECT_FALSE(run.PrinterFile.empty());
    // Results 0 to 2 belong to the job's calls, 3 to 5 to the probes; the end iterator is
    // exclusive.
    EXPECT_EQ(Lines(run.Results.begin() + 3, run.Results.begin() + 6),
              (Lines{"loaded libcups.so.2 0", "loaded libharfbuzz.so.0 0", "loaded libfreetype.so.6 0"}));
    // The same probe now reports 1, which shows that the 0 above came from the library not being
    // loaded and not from a name the probe cannot find.
    EXPECT_EQ(run.Results[7], "loaded libcups.so.2 1");
}

// hp2xx renders what reached the device, without the device's own ESC sequences; its coordinate
// range (plotter units of 0.025 mm) is the drawing's extent.
struct Extent {
    double Left, Bottom, Right, Top; // mm
};

// Writes the jobs to a file, lets hp2xx convert it and reads the extent from its report. Returns
// nothing if the file cannot be opened or the report has no range, so callers must test the result
// before using it. The name goes into the file name and has to differ between callers.
std::optional<Extent> RenderedExtent(const std::vector<std::string>& jobs, const std::string& name) {
    // Removes ESC, a dot and everything up to the next colon or semicolon, such as the \x1b.0; at
    // the end of the engraver header.
    const std::string hpgl = std::regex_replace(Joined(jobs), std::regex("\x1b\\.[^:;]*[:;]"), "");
    const std::string input = testing::TempDir() + "/plate-" + name + ".hpgl";
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::fwrite(hpgl.data(), 1, hpgl.size(), file);
    std::fclose(file);
    const std::string report = HarnessTest::RunTool({"hp2xx", "-m", "svg", "-f", input + ".svg", input});
    std::smatch range;
    // The report gives the lower-left corner and then the upper-right one, so groups 1 to 4 are in
    // the order of Extent's fields.
    if (!std::regex_search(
            report, range,
            std::regex(R"(Coordinate range: \(([-\d.]+), ([-\d.]+)\) \.\.\. \(([-\d.]+), ([-\d.]+)\))"))) {
        // Records what hp2xx printed, because the caller's assertion could only say that there is
        // no extent.
        ADD_FAILURE() << "hp2xx said: " << report;
        return std::nullopt;
    }
    // Converts plotter units to millimetres: a reported 600 is 15 mm.
    constexpr double MmPerUnit = 0.025;
    return Extent{std::stod(range[1]) * MmPerUnit, std::stod(range[2]) * MmPerUnit,
                  std::stod(range[3]) * MmPerUnit, std::stod(range[4]) * MmPerUnit};
}

struct PlateCase {
    const char* Name;
    Lines Script;
    Extent Expected;
};

class RenderedPlate : public testing::TestWithParam<PlateCase> {};

TEST_P(RenderedPlate, HasTheExpectedExtent) {
    const PlateCase& c = GetParam();
    const HarnessRun run = RunHarness(c.Script);
    ASSERT_EQ(run.ExitCode, 0);
    const std::optional<Extent> extent = RenderedExtent(run.Jobs, c.Name);
    ASSERT_TRUE(extent.has_value());
    // In millimetres, equal to four plotter units. This leaves room for coordinate rounding but
    // not for a missing work-area shift of 5 mm.
    constexpr double Tolerance = 0.1;
    EXPECT_NEAR(extent->Left, c.Expected.Left, Tolerance);
    EXPECT_NEAR(extent->Bottom, c.Expected.Bottom, Tolerance);
    EXPECT_NEAR(extent->Right, c.Expected.Right, Tolerance);
    EXPECT_NEAR(extent->Top, c.Expected.Top, Tolerance);
}

// The measured length of a text is the width of its ink as drawn on a device of scale 1; character
// mode adds the outer side bearings. Measuring needs no initialisation and sends nothing.
TEST(TextMeasuring, IsTheWidthOfTheDrawnText) {
    const HarnessRun measured =
        RunHarness({"Plotter_Textlaenge AB HP_2 35 100", "Plotter_Zeichenlaenge AB HP_2 35 100"});
    ASSERT_EQ(measured.Results.size(), 2u);
    EXPECT_TRUE(measured.Jobs.empty());
    // A result line is the call's name, a blank and the length in micrometres; stoi reads the
    // number after the first blank.
    const int textLength = std::stoi(measured.Results[0].substr(measured.Results[0].find(' ') + 1));
    const int charLength = std::stoi(measured.Results[1].substr(measured.Results[1].find(' ') + 1));
    EXPECT_GT(charLength, textLength);

    const HarnessRun drawn =
        RunHarness({"Plotter_initialisieren 0 0 1", "Plotter_Text_ausgeben AB HP_2 35 100 10000 10000 0"});
    const std::optional<Extent> extent = RenderedExtent(drawn.Jobs, "measured-text");
    ASSERT_TRUE(extent.has_value());
    // The position of the text cancels out in the difference, so only the ink width is compared.
    // The tolerance of 0.05 mm is two plotter units.
    EXPECT_NEAR(textLength / 1000.0, extent->Right - extent->Left, 0.05);
}

// Expected values are left, bottom, right and top. In EngravedPlate the frame encloses the ellipse
// and the diagonal: 10 + 5 = 15, 60 - 30 = 30, 10 + 40 + 5 = 55, and 60. HpglFile joins two
// copies: x from 2.5 to 10 at y = 5, and doubled and shifted, x from 5 + 10 = 15 to 20 + 10 = 30
// at y = 10. QuarterArc runs from (20, 10) to (10, 20), so its extent is that quarter of the
// circle, again moved right by 5.
INSTANTIATE_TEST_SUITE_P(
    Exports, RenderedPlate,
    testing::Values(
        // An engraver's work area starts 5 mm left of the plate.
        PlateCase{"EngravedPlate",
                  {"Plotter_initialisieren 6 0 1", "SetRotationSpeed 100",
                   "Rahmen_plotten 10000 60000 40000 30000 0", "Ellipse_plotten 20000 50000 30000 40000",
                   "Linie_plotten 10000 30000 50000 60000", "Plot_Job_beenden"},
                  {15.0, 30.0, 55.0, 60.0}},
        PlateCase{"RoundedFrame",
                  {"Plotter_initialisieren 6 0 1", "Rahmen_plotten 10000 60000 40000 30000 5000",
                   "Plot_Job_beenden"},
                  {15.0, 30.0, 55.0, 60.0}},
        PlateCase{
            "EllipseTwoToOne",
            {"Plotter_initialisieren 6 0 1", "Ellipse_plotten 10000 40000 50000 20000", "Plot_Job_beenden"},
            {15.0, 20.0, 55.0, 40.0}},
        // The file's 7.5 mm line from (2.5 mm, 5 mm), at scale 1:1 and at 2:1 shifted by 10 mm, at the
        // file's own coordinates: the device type's work-area origin does not move a file.
        PlateCase{"HpglFile",
                  {"Plotter_initialisieren 6 0 1",
                   "Plotter_HPGL_Datei_ausgeben " NORVANE_FIXTURES "/plotlib/exports/line.plt 1000 0 0 0",
                   "Plotter_HPGL_Datei_ausgeben " NORVANE_FIXTURES "/plotlib/exports/line.plt 2000 10000 0 0",
                   "Plot_Job_beenden"},
                  {2.5, 5.0, 30.0, 10.0}},
        PlateCase{"QuarterArc",
                  {"Plotter_initialisieren 6 0 1",
                   "Ellipsenbogen_plotten 0 20000 20000 0 20000 10000 10000 20000 2 1", "Plot_Job_beenden"},
                  {15.0, 10.0, 25.0, 20.0}}),
    [](const testing::TestParamInfo<PlateCase>& info) { return std::string(info.param.Name); });

} // namespace
