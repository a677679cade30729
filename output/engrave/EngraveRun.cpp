#include "output/engrave/EngraveRun.h"

#include "model/ProjectState.h"
#include "output/plot/OutputPass.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace EngraveProject {

namespace {

// The immersion step of the outline passes, in tenths of a millimetre.
constexpr int32_t OutlineStep = 8;

std::string Message(const std::string& key) {
    std::string text;
    MessageTexts.Lookup(key, text);
    return text;
}

template <class Body> void Step(Body&& body) {
    Messages::IgnoreErrors(body);
}

// Runs the pass, then the wait, again while the operator restarts it and it succeeds.
template <class Pass, class MoreFollows>
bool PassWithRepeats(EngraveRunHooks& hooks, Pass&& pass, MoreFollows&& more) {
    bool ok = true;
    bool restart = false;
    do {
        Step([&] { ok = pass(); });
        Step([&] { restart = WaitForOperator(more(), hooks); });
    } while (restart && ok);
    return ok;
}

void BeginRun(const EngraveRunOptions& options, EngraveRunHooks& hooks,
              OutputCoordinates::DeviceOffset& calibration) {
    Step([&] { hooks.ShowStatus(Message("msg093") + " " + options.DeviceName, true); });
    Step([&] { hooks.EnableOk(false); });
    Step([&] { calibration = OutputCoordinates::CurrentDeviceOffset(); });
    OutputRunning = true;
    OutputStopRequested = false;
}

void EndRun(EngraveRunHooks& hooks) {
    OutputRunning = false;
    OutputStopRequested = false;
    Step([&] { hooks.EnableOk(true); });
}

// Ends the job. After passes that succeeded its result is read, since a small job reaches the device
// only now; after a failure the passes reported, the job is only ended. A run that ended well clears
// the status line; a failure stands in it until the next run. True when the run ended well.
bool FinishJob(bool ok, EngraveRunHooks& hooks) {
    if (ok)
        Step([&] {
            ok =
                OutputPass::EndJob({[&hooks](const std::string& text) { hooks.ShowStatus(text, true); }, {}});
        });
    else
        Step([] { NVPlotLibrary::Plot_Job_beenden(); });
    if (ok)
        Step([&] { hooks.ShowStatus("", false); });
    return ok;
}

} // namespace

int32_t NextOutlineDepth(int32_t outlinePassDepth, int32_t frameImmersionDepth) {
    const int64_t next = int64_t{outlinePassDepth} + OutlineStep;
    return frameImmersionDepth <= next ? frameImmersionDepth - 1 : static_cast<int32_t>(next);
}

bool EngraveBasePlate(const EngraveRunOptions& options, const ToolUse& tools, EngraveRunHooks& hooks) {
    bool ok = true;
    OutputCoordinates::DeviceOffset calibration;
    BeginRun(options, hooks, calibration);
    EngraveContinueRequested = false;
    EngraveRestartRequested = false;
    const bool outlinesFollow = options.EngraveOutlines;
    const bool afterTexts = outlinesFollow || options.GraphicsToEngrave;

    if (!(options.EngraveOutlines && options.OutlinesOnly)) {
        Step([&] {
            hooks.SetRunCaption(Captions.Text("tabEngraveMsg") + " " + Captions.Text("tabEngraveMsg00"));
        });
        Step([&] { hooks.SetTextSpeedsFromDialog(); });
        if (options.OneTool) {
            Step([&] { hooks.InstallTool(-1, false, 0); });
            if (!OutputStopRequested)
                ok = PassWithRepeats(
                    hooks, [&] { return hooks.EngraveTexts(0, calibration); }, [&] { return afterTexts; });
        } else {
            bool first = true;
            for (std::size_t i = 0; i < tools.Used.size(); ++i) {
                if (!tools.Used[i])
                    continue;
                if (!first && (!ok || OutputStopRequested))
                    break;
                const auto tool = static_cast<int32_t>(i);
                Step([&] { hooks.ShowCurrentTool(tool); });
                Step([&] { hooks.InstallTool(tool, false, 0); });
                if (!OutputStopRequested) {
                    const bool more = first || afterTexts || tool < tools.LastUsedTool;
                    ok = PassWithRepeats(
                        hooks, [&] { return hooks.EngraveTexts(tool, calibration); }, [&] { return more; });
                }
                first = false;
            }
        }
        Step([] {
            const uint8_t off = 0;
            NVPlotLibrary::SetUnderline(&off);
        });
        if (ok && !OutputStopRequested && options.GraphicsToEngrave) {
            Step([&] {
                hooks.SetRunCaption(Captions.Text("tabEngraveMsg") + " " + Captions.Text("tabEngraveMsg01"));
            });
            Step([&] { hooks.SetGraphicSpeeds(); });
            Step([&] { hooks.ShowCurrentTool(GraphicTool); });
            Step([&] { hooks.InstallTool(GraphicTool, false, 0); });
            if (!OutputStopRequested)
                ok = PassWithRepeats(
                    hooks, [&] { return hooks.EngraveGraphic(calibration); }, [&] { return outlinesFollow; });
        }
    }

    if (options.EngraveOutlines && !OutputStopRequested && ok && options.OutlineChoice) {
        Step([&] {
            hooks.SetRunCaption(Captions.Text("tabEngraveMsg") + " " + Captions.Text("tabEngraveMsg02"));
        });
        Step([&] { hooks.SetOutlineSpeeds(); });
        Step([&] { hooks.ShowCurrentTool(GraphicTool); });
        int32_t depth = 0;
        const int32_t lastDepth = options.FrameImmersionDepth - 1;
        do {
            depth = NextOutlineDepth(depth, options.FrameImmersionDepth);
            Step([&] { hooks.InstallTool(GraphicTool, true, depth); });
            if (!OutputStopRequested)
                ok = PassWithRepeats(
                    hooks, [&] { return hooks.EngraveOutlines(calibration); },
                    [&] { return depth < lastDepth; });
        } while (depth < lastDepth && ok && !OutputStopRequested);
    }

    EndRun(hooks);
    for (const RunButton button :
         {RunButton::Run, RunButton::Restart, RunButton::Stop, RunButton::Continue, RunButton::Done})
        Step([&] { hooks.ShowButton(button, false); });
    ok = FinishJob(ok, hooks);
    LastOutputComplete = ok && options.AllTags && options.AllSegments;
    LastOutputBasePlate = CurrentBasePlate;
    return ok;
}

bool EngraveTestPlot(const EngraveRunOptions& options, EngraveRunHooks& hooks) {
    bool ok = true;
    OutputCoordinates::DeviceOffset calibration;
    BeginRun(options, hooks, calibration);
    if (!(options.EngraveOutlines && options.OutlinesOnly)) {
        Step([&] { hooks.SetTextSpeedsFromDialog(); });
        Step([&] { ok = hooks.EngraveTexts(0, calibration); });
        Step([] {
            const uint8_t off = 0;
            NVPlotLibrary::SetUnderline(&off);
        });
        if (ok && !OutputStopRequested && options.GraphicsToEngrave) {
            Step([&] { hooks.SetGraphicSpeeds(); });
            Step([&] { ok = hooks.EngraveGraphic(calibration); });
        }
    }
    if (options.EngraveOutlines && !OutputStopRequested && ok && options.OutlineChoice) {
        Step([&] { hooks.SetOutlineSpeeds(); });
        Step([&] { ok = hooks.EngraveOutlines(calibration); });
    }
    EndRun(hooks);
    return FinishJob(ok, hooks);
}

} // namespace EngraveProject
