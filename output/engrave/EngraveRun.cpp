#include "output/engrave/EngraveRun.h"

#include "model/ProjectState.h"
#include "output/plot/OutputPass.h"
#include "output/plot/ProducedReport.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <optional>
#include <string>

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

// How the passes of a run ended so far.
struct PassEnds {
    bool stopped = false; // at a prompt, in a pass, or in a wait with a pass still to come
    bool failed = false;  // a pass failed and reported it
};

OutputPass::Hooks StatusHooks(EngraveRunHooks& hooks) {
    return {[&hooks](const std::string& text) { hooks.ShowStatus(text, true); }, {}};
}

// Pauses the job after a pass, which sends what the library still holds of it and then the pause
// (spindle off, head parked); a failure is reported as a pass reports it.
OutputPass::JobEnd PauseAfterPass(EngraveRunHooks& hooks) {
    OutputPass::JobEnd paused = OutputPass::JobEnd::Failed;
    Step([&] { paused = OutputPass::PauseJob(StatusHooks(hooks)); });
    return paused;
}

// Runs the pass, pauses the job and waits, again while the operator restarts it. A pass that ran to
// its end or was stopped is paused, so that the device gets all of it; a failed one was aborted. A
// pause the device did not take fails the pass as its own transfers would. The last attempt's items,
// as the device took them, go into slot; a failed attempt's wait names them.
template <class Pass>
bool PassWithRepeats(EngraveRunHooks& hooks, Pass&& pass, bool announceMore, bool moreToCome,
                     OutputPass::SentItems& slot, PassEnds& ends) {
    bool ok = true;
    bool failed = false;
    bool restart = false;
    do {
        PassItems attempt;
        Step([&] { ok = pass(attempt); });
        const bool stopped = !ok && OutputStopRequested;
        OutputPass::JobEnd paused = OutputPass::JobEnd::Taken;
        if (ok || stopped) {
            paused = PauseAfterPass(hooks);
            if (paused != OutputPass::JobEnd::Failed)
                attempt.Delivered = attempt.Taken;
            if (paused != OutputPass::JobEnd::Taken)
                ok = false;
        }
        failed = !ok && (!stopped || paused != OutputPass::JobEnd::Taken);
        slot = attempt.Delivered;
        std::optional<NotWhole> notWhole;
        if (failed)
            notWhole = NotWhole{ProducedReport::ProducedText(attempt.Delivered),
                                paused == OutputPass::JobEnd::EndNotTaken};
        Step([&] { restart = WaitForOperator(announceMore, hooks, notWhole); });
    } while (restart);
    if (!ok)
        (failed ? ends.failed : ends.stopped) = true;
    if (OutputStopRequested && moreToCome)
        ends.stopped = true;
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

// Ends the job. After passes that succeeded, or that a stop ended, its result is read (read), since a
// small job reaches the device only now: a failure there is reported in the status line and the
// error box. After a failure the passes reported, the job is only ended, and Taken returned.
OutputPass::JobEnd FinishJob(bool read, EngraveRunHooks& hooks) {
    OutputPass::JobEnd ended = OutputPass::JobEnd::Taken;
    if (read)
        Step([&] { ended = OutputPass::EndJob(StatusHooks(hooks)); });
    else
        Step([] { NVPlotLibrary::Plot_Job_beenden(); });
    return ended;
}

} // namespace

int32_t NextOutlineDepth(int32_t outlinePassDepth, int32_t frameImmersionDepth) {
    const int64_t next = int64_t{outlinePassDepth} + OutlineStep;
    return frameImmersionDepth <= next ? frameImmersionDepth - 1 : static_cast<int32_t>(next);
}

bool EngraveBasePlate(const EngraveRunOptions& options, const ToolUse& tools, EngraveRunHooks& hooks,
                      OutputPass::RunReport& report) {
    report = {};
    bool ok = true;
    PassEnds ends;
    OutputCoordinates::DeviceOffset calibration;
    BeginRun(options, hooks, calibration);
    EngraveContinueRequested = false;
    EngraveRestartRequested = false;
    const bool outlinesFollow = options.EngraveOutlines;
    const bool afterTexts = outlinesFollow || options.GraphicsToEngrave;
    // What is still to come after the texts: the graphic pass, the outline part.
    const bool outlinePart = options.EngraveOutlines && options.OutlineChoice;
    const bool passesAfterTexts = options.GraphicsToEngrave || outlinePart;
    // A stop at a prompt comes before its pass.
    const auto prompted = [&] {
        if (OutputStopRequested)
            ends.stopped = true;
        return !OutputStopRequested;
    };

    if (!(options.EngraveOutlines && options.OutlinesOnly)) {
        Step([&] {
            hooks.SetRunCaption(Captions.Text("tabEngraveMsg") + " " + Captions.Text("tabEngraveMsg00"));
        });
        Step([&] { hooks.SetTextSpeedsFromDialog(); });
        if (options.OneTool) {
            Step([&] { hooks.InstallTool(-1, false, 0); });
            if (prompted()) {
                OutputPass::SentItems texts;
                ok = PassWithRepeats(
                    hooks, [&](PassItems& sent) { return hooks.EngraveTexts(0, calibration, sent); },
                    afterTexts, passesAfterTexts, texts, ends);
                report.Sent += texts;
            }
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
                if (prompted()) {
                    const bool more = first || afterTexts || tool < tools.LastUsedTool;
                    OutputPass::SentItems texts;
                    ok = PassWithRepeats(
                        hooks, [&](PassItems& sent) { return hooks.EngraveTexts(tool, calibration, sent); },
                        more, passesAfterTexts || tool < tools.LastUsedTool, texts, ends);
                    report.Sent += texts;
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
            if (prompted()) {
                OutputPass::SentItems graphics;
                ok = PassWithRepeats(
                    hooks, [&](PassItems& sent) { return hooks.EngraveGraphic(calibration, sent); },
                    outlinesFollow, outlinePart, graphics, ends);
                report.Sent += graphics;
            }
        }
    }

    if (options.EngraveOutlines && !OutputStopRequested && ok && options.OutlineChoice) {
        Step([&] {
            hooks.SetRunCaption(Captions.Text("tabEngraveMsg") + " " + Captions.Text("tabEngraveMsg02"));
        });
        Step([&] { hooks.SetOutlineSpeeds(); });
        Step([&] { hooks.ShowCurrentTool(GraphicTool); });
        int32_t depth = 0;
        int32_t cutTo = 0; // the deepest step whose pass went through
        const int32_t lastDepth = options.FrameImmersionDepth - 1;
        OutputPass::SentItems outlines;
        do {
            depth = NextOutlineDepth(depth, options.FrameImmersionDepth);
            Step([&] { hooks.InstallTool(GraphicTool, true, depth); });
            if (prompted()) {
                OutputPass::SentItems step;
                ok = PassWithRepeats(
                    hooks, [&](PassItems& sent) { return hooks.EngraveOutlines(calibration, sent); },
                    depth < lastDepth, depth < lastDepth, step, ends);
                outlines.KeepLarger(step);
                if (ok)
                    cutTo = depth;
            }
        } while (depth < lastDepth && ok && !OutputStopRequested);
        outlines.Shallow = (outlines.Outlines > 0 || outlines.Drillings > 0) && cutTo < lastDepth;
        report.Sent += outlines;
    }

    EndRun(hooks);
    for (const RunButton button :
         {RunButton::Run, RunButton::Restart, RunButton::Stop, RunButton::Continue, RunButton::Done})
        Step([&] { hooks.ShowButton(button, false); });
    // What went out before a stop is kept, so its end is read as after a finished run; a failure
    // stands as the run's end.
    report.Stopped = ends.stopped && !ends.failed;
    if (const OutputPass::JobEnd end = FinishJob(ok || report.Stopped, hooks);
        end != OutputPass::JobEnd::Taken) {
        ok = false;
        report.Stopped = false;
        report.EndNotTaken = end == OutputPass::JobEnd::EndNotTaken;
    }
    if (ok)
        Step([&] { hooks.ShowStatus("", false); });
    LastOutputComplete =
        ok && !report.Stopped && report.Sent.Refused.empty() && options.AllTags && options.AllSegments;
    LastOutputBasePlate = CurrentBasePlate;
    return ok;
}

bool EngraveTestPlot(const EngraveRunOptions& options, EngraveRunHooks& hooks) {
    bool ok = true;
    OutputCoordinates::DeviceOffset calibration;
    BeginRun(options, hooks, calibration);
    // The test plot says nothing of what it drew: the operator watches the pen.
    PassItems sent;
    if (!(options.EngraveOutlines && options.OutlinesOnly)) {
        Step([&] { hooks.SetTextSpeedsFromDialog(); });
        Step([&] { ok = hooks.EngraveTexts(0, calibration, sent); });
        Step([] {
            const uint8_t off = 0;
            NVPlotLibrary::SetUnderline(&off);
        });
        if (ok && !OutputStopRequested && options.GraphicsToEngrave) {
            Step([&] { hooks.SetGraphicSpeeds(); });
            Step([&] { ok = hooks.EngraveGraphic(calibration, sent); });
        }
    }
    if (options.EngraveOutlines && !OutputStopRequested && ok && options.OutlineChoice) {
        Step([&] { hooks.SetOutlineSpeeds(); });
        Step([&] { ok = hooks.EngraveOutlines(calibration, sent); });
    }
    EndRun(hooks);
    if (FinishJob(ok, hooks) != OutputPass::JobEnd::Taken)
        ok = false;
    if (ok)
        Step([&] { hooks.ShowStatus("", false); });
    return ok;
}

} // namespace EngraveProject
