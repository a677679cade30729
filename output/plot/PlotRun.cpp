#include "output/plot/PlotRun.h"

#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/device/OutputTypeFilter.h"
#include "output/plot/GraphicPass.h"
#include "output/plot/MarkingTextPass.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/ErrorBoundary.h"

namespace PlotRun {

using OutputPass::Device;

namespace {

// The kind filter of pen plotters in the device list.
constexpr int32_t PenKind = 1;

void SelectPen(int32_t place) {
    NVPlotLibrary::Plotter_Stift_waehlen(&place);
}

void SendSpeed(int32_t speed) {
    NVPlotLibrary::Plotter_Geschwindigkeit(&speed);
}

// Chooses (when none is chosen) and opens the device, and checks its fixtures. A run that cannot
// start keeps the device the dialog was opened on, so that the next try opens that same device
// again, found in the list by what it is, and no other.
bool OpenDevice(Dialog& dialog) {
    if (CurrentPlotter.Index < 0) {
        const int32_t filter = NVPlotCalls::OutputTypeFilter(DeviceState.CurrentDeviceType,
                                                             CurrentBasePlateRecord().BasePlateName);
        if (!NVPlotCalls::SelectPlotter(filter, PenKind, -1, CurrentPlotter, false))
            return false;
    }
    if (!NVPlotCalls::InitializePlotter(CurrentPlotter.Index))
        return false;
    if (ChecksFixtures() && !dialog.CheckFixtures(true))
        return false;
    return true;
}

// The passes, from the pen option to the closing pen and underline calls. Into sent what the library
// took, into delivered what of it the device has taken.
bool RunPasses(const Settings& settings, Dialog& dialog, OutputCoordinates::DeviceOffset calibration,
               OutputPass::SentItems& sent, OutputPass::SentItems& delivered) {
    const OutputPass::Hooks hooks{
        [&dialog](const std::string& text) { dialog.ShowStatus(text, true); }, {}, &sent, &delivered};
    if (ChangesPens(CurrentPlotter.TypeCode)) {
        int32_t option = settings.PreparePen ? 1 : 0;
        NVPlotLibrary::PreparePenOption(&option);
    }
    if (settings.Pass.FixedSpeed)
        SendSpeed(settings.PlotterSpeed);
    bool ok = true;
    int32_t lastTextPlace = 0;
    if (settings.Pass.UseCurrentPen) {
        ok = MarkingTextPass::Run(Device::Plotter, 0, calibration, settings.Pass, hooks);
    } else {
        for (int32_t place = 0; place < OutputPass::PenPlaceCount && ok; ++place) {
            if (settings.Pass.PlacePens[static_cast<std::size_t>(place)] == 0 ||
                (settings.GraphicPenOnly && settings.GraphicPlace == place))
                continue;
            lastTextPlace = place;
            SelectPen(0);
            SelectPen(place + 1);
            ok = MarkingTextPass::Run(Device::Plotter, place, calibration, settings.Pass, hooks);
        }
    }
    if (ok && settings.GraphicsToPlot) {
        SendSpeed(settings.GraphicSpeed);
        if (!settings.Pass.UseCurrentPen &&
            (settings.GraphicPlace != lastTextPlace || settings.GraphicPenOnly)) {
            SelectPen(0);
            SelectPen(settings.GraphicPlace + 1);
        }
        ok = GraphicPass::Run(Device::Plotter, calibration, settings.Pass, hooks);
    }
    return ok;
}

} // namespace

bool ChangesPens(int32_t typeCode) {
    return typeCode == 3 || typeCode == 6;
}

bool ChecksFixtures() {
    return !ModelNeighbours::Current().IgnoreRecognition() && ChangesPens(CurrentPlotter.TypeCode) &&
           (CurrentPlotter.Flags & NVPlotCalls::FixtureDeviceMask) != 0;
}

bool PlotBasePlate(const Settings& settings, Dialog& dialog, OutputPass::RunReport& report) {
    report = {};
    bool ok = false;
    const bool ran = Messages::Guard("PlotProject.PlotBasePlate", [&] {
        if (!OpenDevice(dialog))
            return;
        dialog.ShowStatus(OutputPass::MessageText("msg093") + " " + DeviceState.CurrentDeviceName, true);
        const OutputCoordinates::DeviceOffset calibration = OutputCoordinates::CurrentDeviceOffset();
        const OutputPass::BusyPointer busy(true);
        OutputRunning = true;
        OutputStopRequested = false;
        // The running state ends however the passes end.
        struct RunningState {
            ~RunningState() {
                OutputRunning = false;
                OutputStopRequested = false;
            }
        } running;
        // An error that escapes the passes leaves an incomplete run of this base plate.
        LastOutputComplete = false;
        LastOutputBasePlate = CurrentBasePlate;
        ok = RunPasses(settings, dialog, calibration, report.Sent, report.Delivered);
        report.Stopped = !ok && OutputStopRequested;
        report.Failed = !ok && !report.Stopped;
        // A finished or stopped run's job end hands the device the rest; a failed run counts what the
        // device took before the failure (the texts the library refused stay named).
        report.Delivered.Refused = report.Sent.Refused;
        if (report.Failed)
            report.Sent = report.Delivered;
        SelectPen(0);
        const uint8_t off = 0;
        NVPlotLibrary::SetUnderline(&off);
        LastOutputComplete =
            ok && report.Sent.Refused.empty() && settings.AllTags && settings.Pass.AllSegments;
    });
    return ran && ok;
}

} // namespace PlotRun
