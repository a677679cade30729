// The plot run on the scripted library: device choice and opening, the fixture check, the pen
// places in order, the graphic pen, the closing calls and the completion flags.

#include "output/plot/PlotRun.h"

#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "plotbinding/OutputState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"
#include "tests/output/plot/PassFixture.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Runs PlotBasePlate against the scripted plotter library and checks the calls it logs, what it
// asks of the dialog and the global flags it leaves. The fixture builds one label with a text for
// pen 5 and one for pen 2; a test changes settings, device or scripted results and then calls Run,
// which lists the chosen device first. PensAndTexts reduces the log to the calls that matter for
// the order of pens and texts. Places count from 0 in the settings but from 1 in the library,
// where 0 puts the pen away.
class RecordingDialog : public PlotRun::Dialog {
public:
    void ShowStatus(const std::string& text, bool withArrow) override {
        statuses.push_back(text + (withArrow ? " >" : ""));
    }
    bool CheckFixtures(bool ask) override {
        checks.push_back(ask);
        return fixturesOk;
    }
    Strings statuses;
    std::vector<bool> checks;
    bool fixturesOk = true;
};

class PlotRunTest : public PassFixture {
protected:
    PlotRunTest() {
        MessageTexts.Add("msg093", "Plotting on");
        CurrentPlotter = PlotterInfo{0, "KP500 A3", "QS1", 3, 1, 0};
        DeviceState.CurrentDeviceType = "Plotter A3";
        DeviceState.CurrentDeviceName = "A3 plotter";
        // Set to the opposite of a finished run, so that a test sees the run itself write them.
        LastOutputComplete = false;
        LastOutputBasePlate = -1;
        // Texts with pens 5 and 2, one label.
        SegmentRecord& segment = AddSegment();
        LabelRecord label;
        label.LabelName = "L";
        label.TagPositions.assign(2, TagPosition{});
        label.HasMarkings = FlagTrue;
        for (const auto& [text, pen] : {std::pair{"PEN5", 5}, std::pair{"PEN2", 2}}) {
            MarkingRecord marking;
            marking.Format.LineCount = 1;
            marking.Format.FontName = "F";
            marking.Format.FontHeight = 10;
            marking.Format.FontWidth = 100;
            marking.Format.PlotterPen = pen;
            marking.Lines[0] = text;
            label.Markings.push_back(marking);
        }
        segment.Labels.push_back(label);
        // Comes after the push, because FlagAll sizes the flags from the stored label and would
        // throw without it.
        FlagAll(0, 0);
        settings.Pass.PlacePens = {5, 2, 0, 0};
    }
    ~PlotRunTest() override {
        CurrentPlotter = PlotterInfo{};
        DeviceState = DeviceStateRecord{};
    }
    // The run on the chosen device, which the library lists.
    bool Run() {
        // With no device chosen, the test scripts the device list itself.
        if (CurrentPlotter.Index >= 0)
            ScriptedPlot::ListDevice(CurrentPlotter);
        return PlotRun::PlotBasePlate(settings, dialog, report);
    }
    // The pen choices and texts, with "text <line>" for each text output.
    static Strings PensAndTexts() {
        // Text calls are cut by position: four characters from 23, past the 21 of the name, so a
        // test text has to be four characters long. Other lines lose their last four characters
        // and keep name and arguments.
        Strings seen;
        for (const std::string& line :
             CallsOf({"Plotter_Stift_waehlen", "Plotter_Text_ausgeben", "SetUnderline",
                      "Plotter_Geschwindigkeit", "Linie_plotten", "PreparePenOption"}))
            seen.push_back(line.rfind("Plotter_Text_ausgeben", 0) == 0 ? "text " + line.substr(23, 4)
                                                                       : line.substr(0, line.size() - 4));
        return seen;
    }

    PlotRun::Settings settings;
    RecordingDialog dialog;
    OutputPass::RunReport report;
};

TEST_F(PlotRunTest, TextsGoOutPlaceByPlaceAndThePenIsPutAwayAtTheEnd) {
    ASSERT_TRUE(Run());
    // One pass for each filled place: pen away, place 1 with pen 5 and its text, away again, place
    // 2 with pen 2. The two empty places cause no calls, and the last two lines are the closing.
    EXPECT_EQ(PensAndTexts(),
              (Strings{"PreparePenOption 0", "Plotter_Stift_waehlen 0", "Plotter_Stift_waehlen 1",
                       "SetUnderline 0", "text PEN5", "Plotter_Stift_waehlen 0", "Plotter_Stift_waehlen 2",
                       "SetUnderline 0", "text PEN2", "Plotter_Stift_waehlen 0", "SetUnderline 0"}));
    EXPECT_EQ(dialog.statuses, (Strings{"Plotting on A3 plotter >"}));
    EXPECT_TRUE(dialog.checks.empty()) << "flags without fixture reporting";
    EXPECT_TRUE(LastOutputComplete);
    EXPECT_EQ(LastOutputBasePlate, 0);
    EXPECT_FALSE(OutputRunning);
}

TEST_F(PlotRunTest, TheCurrentPenGivesOnePassWithoutPenChoice) {
    // Both texts go out in one pass although they name pens 5 and 2; putting the pen away is still
    // among the closing calls.
    settings.Pass.UseCurrentPen = true;
    settings.Pass.FixedSpeed = true;
    settings.PlotterSpeed = 40;
    ASSERT_TRUE(Run());
    EXPECT_EQ(PensAndTexts(),
              (Strings{"PreparePenOption 0", "Plotter_Geschwindigkeit 40", "SetUnderline 0", "text PEN5",
                       "text PEN2", "Plotter_Stift_waehlen 0", "SetUnderline 0"}));
}

TEST_F(PlotRunTest, TheGraphicPenAloneInItsPlaceGetsNoTextPass) {
    SeparatorRecord separator{0, 0, 1000, 0};
    Segments()[0].Labels[0].Separators = {separator};
    Segments()[0].Labels[0].HasSeparators = FlagTrue;
    // Flagged again, since the fixture flagged the label before it had a separator and that flag
    // list was empty.
    FlagAll(0, 0);
    // Pen 7 stands at index 2, which the library counts as place 3. GraphicPenOnly keeps the texts
    // from visiting it, and PEN2 is not plotted because pen 2 has no place.
    settings.Pass.PlacePens = {5, 0, 7, 0};
    settings.GraphicsToPlot = true;
    settings.GraphicPlace = 2;
    settings.GraphicPenOnly = true;
    settings.GraphicSpeed = 30;
    ASSERT_TRUE(Run());
    EXPECT_EQ(PensAndTexts(),
              (Strings{"PreparePenOption 0", "Plotter_Stift_waehlen 0", "Plotter_Stift_waehlen 1",
                       "SetUnderline 0", "text PEN5", "Plotter_Geschwindigkeit 30", "Plotter_Stift_waehlen 0",
                       "Plotter_Stift_waehlen 3", "Linie_plotten 0 296000 1000 296000",
                       "Plotter_Stift_waehlen 0", "SetUnderline 0"}));

    // Clears the log so that the count below sees the second run alone. Pen 5 is still held after
    // its text, so the line needs no second choice of place 1.
    ScriptedPlot::Reset();
    settings.Pass.PlacePens = {5, 0, 0, 0};
    settings.GraphicPenOnly = false;
    settings.GraphicPlace = 0;
    ASSERT_TRUE(Run());
    const Strings seen = PensAndTexts();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Plotter_Stift_waehlen 1"), 1)
        << "the graphic pen is the last text pen: no change";
}

TEST_F(PlotRunTest, AFailingSecondPassEndsTheRunIncomplete) {
    // The second text call returns -4, which ends the run; the pen is still put away and
    // underlining set back.
    ScriptedPlot::Result("Plotter_Text_ausgeben", 2, -4);
    EXPECT_FALSE(Run());
    const Strings seen = PensAndTexts();
    EXPECT_EQ(Strings(seen.end() - 3, seen.end()),
              (Strings{"text PEN2", "Plotter_Stift_waehlen 0", "SetUnderline 0"}));
    EXPECT_FALSE(LastOutputComplete);
    EXPECT_FALSE(OutputRunning);
}

TEST_F(PlotRunTest, ACancelMidRunEndsIncompleteAndClearsTheStop) {
    // The stop arrives at the first pump step, and one text has gone out by the end. The run
    // reports the stop and clears the request, so it does not carry over.
    pump->At(1, [] { OutputStopRequested = true; });
    EXPECT_FALSE(Run());
    EXPECT_FALSE(LastOutputComplete);
    EXPECT_FALSE(OutputStopRequested);
    EXPECT_TRUE(CallsOf({"Plot_abbrechen"}).empty());
    EXPECT_EQ(CallsOf({"Plotter_Text_ausgeben"}).size(), 1u);
    EXPECT_TRUE(report.Stopped);
    EXPECT_EQ(report.Sent.Texts, 1);
}

TEST_F(PlotRunTest, ARefusedTextIsCountedApartAndLeavesThePlateIncomplete) {
    // Unlike a result of -4, this one costs a single text: PEN2 still goes out and Run returns
    // true, yet the plate does not count as complete.
    ScriptedPlot::Result("Plotter_Text_ausgeben", 1, OutputPass::RefusedValue);
    EXPECT_TRUE(Run()) << "the run goes on with the rest";
    EXPECT_EQ(CallsOf({"Plotter_Text_ausgeben"}).size(), 2u);
    EXPECT_EQ(report.Sent.Texts, 1);
    EXPECT_EQ(report.Sent.Refused, (std::vector<OutputPass::RefusedText>{{0, 0, 0, false}}));
    EXPECT_FALSE(report.Stopped);
    EXPECT_FALSE(LastOutputComplete) << "the refused text is still to be plotted";
}

TEST_F(PlotRunTest, FixturesAreCheckedOnReportingPlottersOnly) {
    CurrentPlotter.Flags = 5;
    dialog.fixturesOk = false;
    EXPECT_FALSE(Run());
    EXPECT_EQ(dialog.checks, (std::vector<bool>{true}));
    EXPECT_EQ(CurrentPlotter.Index, 0) << "a refused check keeps the device for the next try";
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"Plotterliste_aktualisieren", "PlotterListe_anzeigen",
                                              "Plotter_initialisieren", "Plot_Job_beenden"}))
        << "the device found in the list again and opened; nothing is drawn after the query";

    ScriptedPlot::Reset();
    dialog.checks.clear();
    // Flags stay 5, so it is the other device values that keep the check away. fixturesOk is still
    // false, so a check would also have made the run fail.
    CurrentPlotter = PlotterInfo{0, "KB100", "QS9", 7, 1, 5};
    ASSERT_TRUE(Run());
    EXPECT_TRUE(dialog.checks.empty());
    EXPECT_TRUE(CallsOf({"PreparePenOption"}).empty());
}

TEST_F(PlotRunTest, WithoutADeviceTheRunChoosesOneByTheTypeFilter) {
    const struct {
        const char* plate;
        const char* filter;
    } cases[] = {{"TALVO KP/KE Fullsize", "PlotterListe_anzeigen 3 1 -1"},
                 {"Other", "PlotterListe_anzeigen 30 1 -1"}};
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        Projects[0].BasePlates[0].BasePlateName = c.plate;
        // Has to be set again for each case, because the run before it has filled in the device it
        // chose.
        CurrentPlotter.Index = -1;
        ScriptedPlot::Text("PlotterListe_anzeigen", "0;KP500 A3;QS1;3;1;0\n");
        ASSERT_TRUE(Run());
        EXPECT_EQ(CurrentPlotter.PrinterName, "KP500 A3");
        const Strings lists = CallsOf({"PlotterListe_anzeigen"});
        ASSERT_FALSE(lists.empty());
        EXPECT_EQ(lists[0].substr(0, std::string(c.filter).size()), c.filter);
    }
}

TEST_F(PlotRunTest, TheCalibrationShiftsEveryText) {
    const struct {
        const char* calibration;
        const char* point;
    } cases[] = {{"0;0", " 0 296050 0 "}, {"-150;2300", " -150 298350 0 "}};
    // Unshifted, Y is 296000 + 50, five times the font height of 10; adding 2300 gives 298350. The
    // spaces around each point keep a match from starting inside a longer number.
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        machine->Set(Win32Api::ProgramKey(), "Calibration", c.calibration);
        ASSERT_TRUE(Run());
        EXPECT_NE(CallsOf({"Plotter_Text_ausgeben"}).at(0).find(c.point), std::string::npos)
            << CallsOf({"Plotter_Text_ausgeben"}).at(0);
    }
}

} // namespace
