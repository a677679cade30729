// The engrave run and the test plot: the order of prompts, passes and waits for a scripted operator,
// repeats, stops, the immersion steps of the outlines and the end of the run.

#include "output/engrave/EngraveRun.h"

#include "output/engrave/ToolReply.h"

#include "data/DataState.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "tests/output/engrave/EngraveFixture.h"
#include "tests/output/engrave/OperatorScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace EngraveProject;
using Strings = std::vector<std::string>;

// Every tool fits the one tool type "tt".
class AnyTools : public ToolCatalogue {
public:
    ToolTypes FontHeightTypes(const std::string&) override { return {"tt", "tt", "tt", "tt"}; }
    ToolTypes MaterialTypes(const std::string&) override { return {"tt", "tt", "tt", "tt"}; }
    std::string ImmersionDepth(const std::string&) override { return "0.2"; }
};

// The dialog with passes that only record, and the real prompt and wait.
class RecordingRun : public EngraveRunHooks, public RecordingRunPage {
public:
    void ShowStatus(const std::string& text, bool) override { status.push_back(text); }
    void EnableOk(bool enabled) override { okEnabled = enabled; }
    void SetRunCaption(const std::string&) override {}
    void SetTextSpeedsFromDialog() override { log.push_back("text speeds"); }
    void SetGraphicSpeeds() override { log.push_back("graphic speeds"); }
    void SetOutlineSpeeds() override { log.push_back("outline speeds"); }
    void ShowCurrentTool(int32_t) override {}
    void InstallTool(int32_t tool, bool forOutlines, int32_t depth) override {
        log.push_back("install " + std::to_string(tool) +
                      (forOutlines ? " at " + std::to_string(depth) : ""));
        InstallEngravingTool(tool, forOutlines, {"material00", depth}, *this, catalogue);
    }
    bool EngraveTexts(int32_t tool, OutputCoordinates::DeviceOffset, PassItems& sent) override {
        log.push_back("texts " + std::to_string(tool));
        ++sent.Taken.Texts;
        return Pass();
    }
    bool EngraveGraphic(OutputCoordinates::DeviceOffset, PassItems& sent) override {
        log.push_back("graphic");
        ++sent.Taken.Graphics;
        return Pass();
    }
    bool EngraveOutlines(OutputCoordinates::DeviceOffset, PassItems& sent) override {
        log.push_back("outlines");
        ++sent.Taken.Outlines;
        return Pass();
    }
    // The wait's offer, from the button it focused last.
    void FocusButton(RunButton button) override {
        RecordingRunPage::FocusButton(button);
        if (button == RunButton::Continue || button == RunButton::Done)
            log.push_back(button == RunButton::Continue ? "wait, more" : "wait, last");
    }

    bool Pass() {
        if (passStops) {
            OutputStopRequested = true;
            return false;
        }
        return true;
    }

    AnyTools catalogue;
    Strings log;
    Strings status;
    bool okEnabled = true;
    bool passStops = false;
};

class EngraveRunTest : public EngraveFixture {
protected:
    EngraveRunTest() {
        EngraveContinueRequested = false;
        EngraveRestartRequested = false;
        LastOutputComplete = false;
        EngravingToolList = {"T1", "T2", "T3", "T4"};
        Others.Add("tt", "Cutter");
    }
    ~EngraveRunTest() override { EngravingToolList.clear(); }
    bool Run(std::vector<Press> presses) {
        ScriptOperator(*pump, presses);
        return EngraveBasePlate(options, tools, run, report);
    }
    static ToolUse Used(std::vector<bool> used, int32_t last) { return {std::move(used), last}; }

    EngraveRunOptions options;
    ToolUse tools;
    RecordingRun run;
    OutputPass::RunReport report;
};

TEST_F(EngraveRunTest, OneToolForAllTextsEndsWithDone) {
    options.OneTool = true;
    EXPECT_TRUE(Run({Press::Run, Press::Done}));
    EXPECT_EQ(run.log, (Strings{"text speeds", "install -1", "texts 0", "wait, last"}));
    EXPECT_TRUE(LastOutputComplete);
    EXPECT_FALSE(OutputRunning);
    EXPECT_EQ(ScriptedPlot::Calls().back(), "Plot_Job_beenden");
    EXPECT_TRUE(run.okEnabled);
    EXPECT_FALSE(run.Visible(RunButton::Run) || run.Visible(RunButton::Done));
}

TEST_F(EngraveRunTest, ToolByToolAnnouncesMoreAfterTheFirstTool) {
    struct Case {
        std::vector<bool> used;
        int32_t last;
        std::vector<Press> presses;
        Strings log;
    };
    const Case cases[] = {
        {{true, false, true},
         2,
         {Press::Run, Press::Continue, Press::Run, Press::Done},
         {"text speeds", "install 0", "texts 0", "wait, more", "install 2", "texts 2", "wait, last"}},
        {{false, true},
         1,
         {Press::Run, Press::Continue},
         {"text speeds", "install 1", "texts 1", "wait, more"}},
        {{true},
         0,
         {Press::Run, Press::Restart, Press::Continue},
         {"text speeds", "install 0", "texts 0", "wait, more", "texts 0", "wait, more"}},
    };
    for (const Case& c : cases) {
        auto scripted = std::make_unique<Pump::ScriptedPump>();
        pump = scripted.get();
        Pump::Install(std::move(scripted));
        run.log.clear();
        tools = Used(c.used, c.last);
        EXPECT_TRUE(Run(c.presses));
        EXPECT_EQ(run.log, c.log);
    }
}

TEST_F(EngraveRunTest, OutlinesGoInImmersionStepsToATenthAboveTheFrameDepth) {
    struct Case {
        int32_t frame;
        std::vector<int32_t> passes;
    };
    const Case cases[] = {{20, {8, 16, 19}}, {10, {8, 9}}, {8, {7}}};
    for (const Case& c : cases) {
        std::vector<int32_t> passes;
        int32_t depth = 0;
        do {
            depth = NextOutlineDepth(depth, c.frame);
            passes.push_back(depth);
        } while (depth < c.frame - 1);
        EXPECT_EQ(passes, c.passes) << "frame depth " << c.frame;
    }

    options.EngraveOutlines = true;
    options.OutlinesOnly = true;
    options.OutlineChoice = true;
    options.FrameImmersionDepth = 10;
    EXPECT_TRUE(Run({Press::Run, Press::Continue, Press::Run, Press::Done}));
    EXPECT_EQ(run.log, (Strings{"outline speeds", "install 3 at 8", "outlines", "wait, more",
                                "install 3 at 9", "outlines", "wait, last"}));
}

TEST_F(EngraveRunTest, AStopInAPassEndsTheRunIncomplete) {
    options.OneTool = true;
    options.GraphicsToEngrave = true;
    run.passStops = true;
    EXPECT_FALSE(Run({Press::Run, Press::Cancel}));
    EXPECT_EQ(run.log, (Strings{"text speeds", "install -1", "texts 0", "wait, more"}));
    EXPECT_FALSE(LastOutputComplete);
    EXPECT_FALSE(OutputStopRequested);
}

// A stop at a prompt, in a pass, or in a wait while a pass is still to come stops the run: the report
// says so and counts what went out. Done, or Cancel in a wait after which nothing follows, is the
// run's own end. The same items cut again (a repeat, the next immersion step) count once.
TEST_F(EngraveRunTest, TheReportCountsWhatWentOutAndWhetherTheRunWasStopped) {
    using OutputPass::SentItems;
    const auto sent = [](int32_t texts, int32_t outlines = 0, bool shallow = false) {
        SentItems items;
        items.Texts = texts;
        items.Outlines = outlines;
        items.Shallow = shallow;
        return items;
    };
    struct Case {
        const char* name;
        bool outlines; // two immersion steps of outlines follow the texts
        bool passStops;
        std::vector<Press> presses;
        bool ok, stopped;
        SentItems sent;
    };
    const Case cases[] = {
        {"Cancel at the prompt", true, false, {Press::Cancel}, true, true, sent(0)},
        {"Cancel in the wait, outlines to come",
         true,
         false,
         {Press::Run, Press::Cancel},
         true,
         true,
         sent(1)},
        {"Cancel in the last wait", false, false, {Press::Run, Press::Cancel}, true, false, sent(1)},
        {"a repeat, then Done",
         false,
         false,
         {Press::Run, Press::Restart, Press::Done},
         true,
         false,
         sent(1)},
        {"a stop in the pass", true, true, {Press::Run, Press::Cancel}, false, true, sent(1)},
        {"Cancel between the immersion steps",
         true,
         false,
         {Press::Run, Press::Continue, Press::Run, Press::Cancel},
         true,
         true,
         sent(1, 1, true)},
        {"both immersion steps",
         true,
         false,
         {Press::Run, Press::Continue, Press::Run, Press::Continue, Press::Run, Press::Done},
         true,
         false,
         sent(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = std::make_unique<Pump::ScriptedPump>();
        pump = scripted.get();
        Pump::Install(std::move(scripted));
        options = {};
        options.OneTool = true;
        options.EngraveOutlines = options.OutlineChoice = c.outlines;
        options.FrameImmersionDepth = 10; // steps at 0.8 and 0.9 mm
        run.passStops = c.passStops;
        EXPECT_EQ(Run(c.presses), c.ok);
        EXPECT_EQ(report.Stopped, c.stopped);
        EXPECT_EQ(report.Sent, c.sent);
        EXPECT_EQ(LastOutputComplete, c.ok && !c.stopped);
        EXPECT_EQ(ScriptedPlot::Calls().back(), "Plot_Job_beenden") << "what went out is kept";
    }
}

TEST_F(EngraveRunTest, StopOnlyAbortsTheJobAndTheWaitGoesOn) {
    options.OneTool = true;
    EXPECT_TRUE(Run({Press::Run, Press::Stop, Press::Nothing, Press::Done}));
    const Strings calls = ScriptedPlot::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Plot_abbrechen"), 1);
    EXPECT_EQ(pump->Steps(), 4);
}

TEST_F(EngraveRunTest, TheTestPlotRunsEveryPassOnceWithoutPromptsOrWaits) {
    options.GraphicsToEngrave = true;
    options.EngraveOutlines = true;
    options.OutlineChoice = true;
    EXPECT_TRUE(EngraveTestPlot(options, run));
    EXPECT_EQ(run.log,
              (Strings{"text speeds", "texts 0", "graphic speeds", "graphic", "outline speeds", "outlines"}));
    const Strings calls = ScriptedPlot::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PausePlot"), 0);
    EXPECT_EQ(calls.back(), "Plot_Job_beenden");
    EXPECT_EQ(pump->Steps(), 0);
}

// The job reaches the device when it ends: a failure there fails the run and the test plot, stays in
// the status line and aborts the job, and the job is ended once.
TEST_F(EngraveRunTest, AFailureAtTheJobsEndFailsTheRunAndStaysInTheStatusLine) {
    options.OneTool = true;
    struct Case {
        const char* driver;
        std::function<bool()> drive;
    };
    const Case cases[] = {{"run",
                           [this] {
                               return Run({Press::Run, Press::Done});
                           }},
                          {"test plot", [this] { return EngraveTestPlot(options, run); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        ScriptedPlot::Reset();
        ScriptedPlot::Result("Plot_Job_beenden", 0, -4);
        run.status.clear();
        const std::size_t boxes = Boxes().size();
        EXPECT_FALSE(c.drive());
        ASSERT_FALSE(run.status.empty());
        EXPECT_EQ(run.status.back(), "errPlotter04") << "the failure stands";
        EXPECT_FALSE(LastOutputComplete);
        const Strings calls = ScriptedPlot::Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Plot_Job_beenden"), 1);
        EXPECT_EQ(calls.back(), "Plot_abbrechen");
        EXPECT_EQ(Boxes().size(), boxes + 1) << "the plotter error box";
    }
}

// The pause after a pass sends the rest of it, then the pause itself: when the device does not take
// them, the pass failed, and the device has what it took before (nothing here), or, where only the
// pause itself was not taken (the library held nothing unsent when it failed), every item of the pass.
// Its wait offers Done, which ends the run as failed with what the device took, and Repeat, which
// sends the whole pass again.
TEST_F(EngraveRunTest, APassWhosePauseFailsIsNotWholeAndRepeatSendsItAgain) {
    options.OneTool = true;
    options.EngraveOutlines = options.OutlineChoice = true; // the text pass's wait announces more
    options.FrameImmersionDepth = 8;
    struct Case {
        int32_t unsent; // what the library holds of the pass when the pause fails
        std::vector<Press> presses;
        bool ok;
        int32_t texts;
        Strings log;
    };
    const Case cases[] = {
        {40, {Press::Run, Press::Done}, false, 0, {"text speeds", "install -1", "texts 0", "wait, last"}},
        {0, {Press::Run, Press::Done}, false, 1, {"text speeds", "install -1", "texts 0", "wait, last"}},
        {40,
         {Press::Run, Press::Restart, Press::Continue, Press::Run, Press::Done},
         true,
         1,
         {"text speeds", "install -1", "texts 0", "wait, last", "texts 0", "wait, more", "outline speeds",
          "install 3 at 7", "outlines", "wait, last"}},
    };
    for (const Case& c : cases) {
        auto scripted = std::make_unique<Pump::ScriptedPump>();
        pump = scripted.get();
        Pump::Install(std::move(scripted));
        ScriptedPlot::Reset();
        // The prompt pauses first; the second pause, after the text pass, fails.
        ScriptedPlot::Result("PausePlot", 2, -4);
        ScriptedPlot::Result("GetUnsentBytes", 0, c.unsent);
        run.log.clear();
        run.status.clear();
        const std::size_t boxes = Boxes().size();
        EXPECT_EQ(Run(c.presses), c.ok);
        EXPECT_EQ(run.log, c.log);
        EXPECT_FALSE(report.Stopped);
        EXPECT_EQ(report.Sent.Texts, c.texts);
        EXPECT_EQ(LastOutputComplete, c.ok);
        EXPECT_NE(std::find(run.status.begin(), run.status.end(), "errPlotter04"), run.status.end());
        EXPECT_EQ(Boxes().size(), boxes + 1) << "the plotter error box";
    }
}

TEST_F(EngraveRunTest, ToolRepliesDecideRunAndTestPlot) {
    struct Case {
        std::string reply;
        std::string run, testPlot, load;
    };
    const Case cases[] = {{"G0", "msg147", "msg147", "msg147"},
                          {"G1", "", "msg148", ""},
                          {"G3", "", "msg149", ""},
                          {"G4", "msg150", "", ""},
                          {"P0", "", "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(ToolReplyRefusal(c.reply, ToolReplyUse::Run), c.run) << c.reply;
        EXPECT_EQ(ToolReplyRefusal(c.reply, ToolReplyUse::TestPlot), c.testPlot) << c.reply;
        EXPECT_EQ(ToolReplyRefusal(c.reply, ToolReplyUse::Load), c.load) << c.reply;
    }
    EXPECT_EQ(TestPlotNotice("G4"), "msg151");
    ScriptedPlot::Text("GetToolinfo", "G4 tool 3");
    std::string reply;
    EXPECT_GE(ReadToolInfo(reply), 0);
    EXPECT_EQ(reply, "G4");
    EXPECT_EQ(TestPlotTypeFilter("Rizavura D3"), 9);
    EXPECT_EQ(TestPlotTypeFilter("Engraver A3"), 0);
}

} // namespace
