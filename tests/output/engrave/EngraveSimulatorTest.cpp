// The engrave run end to end: a tag label through the built plotter library to the simulated
// engraver behind libquslink-sim.so, the operator scripted at the run page. The device receives one
// job per pause, each resumed job sends the spindle and immersion speeds again, and hp2xx renders
// the outline grid through the middle of the gaps between the tags.

#include "output/device/NVPlotCalls.h"
#include "output/engrave/EngraveOutlines.h"
#include "output/engrave/EngraveRun.h"
#include "output/engrave/EngraveSpeeds.h"
#include "output/engrave/ToolReply.h"
#include "output/plot/MarkingTextPass.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "tests/output/engrave/OperatorScript.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/plotbinding/SimulatedPlotter.h"

#include "data/DataState.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace EngraveProject;
using TestSupport::Path;

constexpr double ToleranceMm = 0.05;

// Every tool fits "ttCutter15".
class OneToolType : public ToolCatalogue {
public:
    ToolTypes FontHeightTypes(const std::string&) override { return {"ttCutter15", "ttCutter15", "", ""}; }
    ToolTypes MaterialTypes(const std::string&) override { return {"ttCutter15", "", "", "ttCutter15"}; }
    std::string ImmersionDepth(const std::string&) override { return "0.2"; }
};

// The dialog with the real passes and an operator who presses what the run page offers: Run in a
// prompt, Continue in a wait that announces more, Done in the last one.
class SimulatedDialog : public EngraveRunHooks, public RecordingRunPage {
public:
    SimulatedDialog() {
        lists = {EngravingSpeedList({"10", "14"}), RotationSpeedList({"30000", "35000"}),
                 ImmersionSpeedList({"1", "2", "3", "4", "5", "6", "7"})};
        lists.Engraving.Fixed = lists.Rotation.Fixed = lists.Immersion.Fixed = true;
        outline.AllOutlines = true;
        hooks.ShowStatus = [this](const std::string& text) { status.push_back(text); };
    }
    void FocusButton(RunButton button) override {
        RecordingRunPage::FocusButton(button);
        offered = button;
    }
    // The operator's hand at a pump turn.
    void Press() {
        if (!offered)
            return;
        if (*offered == RunButton::Done)
            OutputStopRequested = true;
        else
            EngraveContinueRequested = true;
        offered.reset();
    }

    void ShowStatus(const std::string& text, bool) override { status.push_back(text); }
    void EnableOk(bool) override {}
    void SetRunCaption(const std::string&) override {}
    void SetTextSpeedsFromDialog() override { speeds.Set(true, 0, 0, 0, lists, false); }
    void SetGraphicSpeeds() override { SendSpeedSet(lists, false); }
    void SetOutlineSpeeds() override { SendSpeedSet(lists, false); }
    void ShowCurrentTool(int32_t) override {}
    void InstallTool(int32_t tool, bool forOutlines, int32_t depth) override {
        InstallEngravingTool(tool, forOutlines, {"material00", depth}, *this, catalogue);
    }
    bool EngraveTexts(int32_t tool, OutputCoordinates::DeviceOffset calibration, PassItems& sent) override {
        hooks.SetTextSpeeds = [this](int32_t e, int32_t r, int32_t i) {
            speeds.Set(false, e, r, i, lists, false);
        };
        hooks.Sent = &sent.Taken;
        hooks.Delivered = &sent.Delivered;
        return MarkingTextPass::Run(OutputPass::Device::Engraver, tool, calibration, {}, hooks);
    }
    bool EngraveGraphic(OutputCoordinates::DeviceOffset, PassItems&) override { return true; }
    bool EngraveOutlines(OutputCoordinates::DeviceOffset calibration, PassItems& sent) override {
        hooks.Sent = &sent.Taken;
        hooks.Delivered = &sent.Delivered;
        return EngraveProject::EngraveOutlines(calibration, outline, hooks);
    }

    std::optional<RunButton> offered;
    SpeedSet lists;
    TextSpeeds speeds;
    OutlineOptions outline;
    OutputPass::Hooks hooks;
    OneToolType catalogue;
    std::vector<std::string> status;
};

class EngraveSimulatorTest : public PassFixture {
protected:
    EngraveSimulatorTest() : PassFixture(false) {}
    void SetUp() override {
        hp2xx = TestSupport::FindProgram("hp2xx");
        if (hp2xx.empty())
            GTEST_SKIP() << "hp2xx is not installed (Debian package hp2xx): the rendering check is skipped";
        device.Start("1.12 A3", "tool=G1\n");
        CurrentPlotter = PlotterInfo{};
        CurrentPlotter.Index = -1;
        EngravingToolList = {"T1", "T2", "T3", "T4"};
        Others.Add("ttCutter15", "Cutter 15");
    }
    void TearDown() override {
        EngravingToolList.clear();
        device.Stop();
    }

    std::vector<Path> Render(const std::string& job) const { return device.Render(hp2xx, job, "job"); }

    std::string hp2xx;
    TestSupport::SimulatedPlotter device;
};

// The straight segments of the drawing that run along one axis over the length, at their cross
// coordinate, sorted.
std::vector<double> AxisLines(const std::vector<Path>& paths, bool vertical, double length) {
    std::vector<double> at;
    for (const Path& path : paths) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const auto& a = path[i];
            const auto& b = path[i + 1];
            const double across = vertical ? std::abs(a.x - b.x) : std::abs(a.y - b.y);
            const double along = vertical ? std::abs(a.y - b.y) : std::abs(a.x - b.x);
            if (across < ToleranceMm && std::abs(along - length) < ToleranceMm)
                at.push_back(vertical ? a.x : a.y);
        }
    }
    std::sort(at.begin(), at.end());
    return at;
}

TEST_F(EngraveSimulatorTest, TheRunSplitsItsJobsAtThePausesAndCutsTheGridBetweenTheTags) {
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, 2, -1, CurrentPlotter, false));
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);
    std::string reply;
    ASSERT_EQ(ReadToolInfo(reply), 0);
    EXPECT_EQ(reply, "G1");
    EXPECT_EQ(ToolReplyRefusal(reply, ToolReplyUse::Run), "");

    // Two by two tags of 20 x 8 mm at pitches of 21 and 9 mm: gaps of 1 mm, cut as one grid.
    SegmentRecord& segment = AddSegment();
    LabelRecord label;
    label.LabelName = "G";
    label.LabelType = "Tag";
    label.HCount = 2;
    label.VCount = 2;
    label.HPitch = 21000;
    label.VPitch = 9000;
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 2; ++c)
            label.TagPositions.push_back({FlagFalse, FlagTrue, 30000 + 21000 * c, 40000 + 9000 * r,
                                          50000 + 21000 * c, 48000 + 9000 * r});
    MarkingRecord marking;
    marking.Left = 30000;
    marking.Bottom = 46000;
    marking.Format.LineCount = 1;
    marking.Format.FontName = "HP_2";
    marking.Format.FontHeight = 30;
    marking.Format.FontWidth = 100;
    marking.Format.EngravingTool = 1;
    marking.Lines[0] = "AB";
    label.HasMarkings = FlagTrue;
    label.Markings = {marking};
    segment.Labels.push_back(label);
    FlagAll(0, 0);

    SimulatedDialog dialog;
    for (int step = 1; step <= 200; ++step)
        pump->At(step, [&dialog] { dialog.Press(); });
    EngraveRunOptions run;
    run.EngraveOutlines = true;
    run.OutlineChoice = true;
    run.FrameImmersionDepth = 10; // passes at 0.8 and 0.9 mm
    OutputPass::RunReport report;
    ASSERT_TRUE(EngraveBasePlate(run, {{true}, 0}, dialog, report));
    EXPECT_EQ(dialog.status, (std::vector<std::string>{" ", ""})) << "the run's own lines, no failure";

    // Every pause ends the job with its end sequence; each resume starts a new one with the header
    // and the remembered spindle and immersion speeds.
    std::vector<std::string> drawn;
    for (const std::string& job : device.ReceivedJobs()) {
        if (job.find(";PD") != std::string::npos)
            drawn.push_back(job);
    }
    ASSERT_EQ(drawn.size(), 3u) << "the text pass and the outline passes at 0.8 and 0.9 mm, a job each";
    for (const std::string& job : drawn) {
        EXPECT_NE(job.find("_G1,35000.0;"), std::string::npos) << job.substr(0, 120);
        EXPECT_NE(job.find("_G2,6.0;"), std::string::npos) << job.substr(0, 120);
    }
    // The record stores each pass whole as an engraver job, its end sequence included.
    const std::filesystem::path record = device.Folder() / "record";
    for (int n = 1; n <= 3; ++n) {
        const std::string pass = TestSupport::ReadFile(record / ("engrave-" + std::to_string(n) + ".hpgl"));
        EXPECT_NE(pass.find(";PD"), std::string::npos) << n;
        EXPECT_TRUE(pass.ends_with(";SP0;")) << n;
    }
    EXPECT_FALSE(std::filesystem::exists(record / "engrave-4.hpgl"));
    EXPECT_FALSE(std::filesystem::exists(record / "plot-1.hpgl"));

    const std::vector<Path> outlines = Render(drawn.back());
    const std::vector<double> vertical = AxisLines(outlines, true, 18.0);
    const std::vector<double> horizontal = AxisLines(outlines, false, 42.0);
    ASSERT_EQ(vertical.size(), 3u);
    ASSERT_EQ(horizontal.size(), 3u);
    EXPECT_NEAR(vertical[1] - vertical[0], 21.0, ToleranceMm);
    EXPECT_NEAR(vertical[2] - vertical[1], 21.0, ToleranceMm);
    EXPECT_NEAR(horizontal[1] - horizontal[0], 9.0, ToleranceMm);
    EXPECT_NEAR(horizontal[2] - horizontal[1], 9.0, ToleranceMm);

    // Text and grid together: the text starts at the first tag's left edge, half a gap (0.5 mm)
    // right of the grid's first line.
    const std::vector<Path> together = Render(drawn.front() + drawn.back());
    const std::vector<double> lines = AxisLines(together, true, 18.0);
    ASSERT_EQ(lines.size(), 3u);
    double leftmostInk = 1e9;
    for (const Path& path : together)
        for (const auto& p : path)
            if (p.x > lines.front() + ToleranceMm && p.x < lines[1] - ToleranceMm)
                leftmostInk = std::min(leftmostInk, p.x);
    EXPECT_GE(leftmostInk - lines.front(), 0.5 - ToleranceMm);
    EXPECT_LT(leftmostInk - lines.front(), 1.5);
}

} // namespace
