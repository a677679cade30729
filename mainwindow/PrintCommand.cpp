// The print command and the commands that open a device first: the device dialogs and the
// calibration. Whatever happens, the chosen device is forgotten afterwards.

#include "mainwindow/CommandHandlers.h"
#include "mainwindow/PrintRules.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ContentQueries.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"

namespace MainWindow::Handlers {

namespace {

// Forgets the chosen device when it goes out of scope.
struct ForgetDevice {
    ForgetDevice() = default;
    ForgetDevice(const ForgetDevice&) = delete;
    ForgetDevice& operator=(const ForgetDevice&) = delete;
    ~ForgetDevice() { ModelNeighbours::Current().ResetPlotter(); }
};

// Chooses any device and opens it; true when it is open.
bool OpenAnyDevice() {
    return ModelNeighbours::Current().SelectPlotter(-1, -1, -1, false) &&
           ModelNeighbours::Current().InitializePlotter();
}

void OpenCalibration(bool isPrinterSheet) {
    if (CurrentTag < 0) {
        if (CurrentSegmentRecord().Labels.size() > 1) {
            Messages::ShowMessage("msg050");
            return;
        }
        CurrentLabel = 0;
        CurrentTag = 0;
    }
    Current().output->ScaleFactor(isPrinterSheet);
}

} // namespace

void PrintProject(CommandHost&, int32_t) {
    ViewCalls& view = *Current().view;
    OutputWindows& output = *Current().output;
    view.SetTagHighlights();
    // The output marks go and the view is redrawn on every way out.
    struct ClearMarks {
        ViewCalls& view;
        ~ClearMarks() {
            view.SetTagHighlightsOff();
            ModelNeighbours::Current().RefreshView();
            ModelNeighbours::Current().ProcessEvents();
        }
    } clearMarks{view};
    output.SetupOutputFlags();
    // Every device asks before it produces texts that do not fit: a printer too, whose page would
    // otherwise leave them out without a word.
    if (!Common::ConfirmPrint())
        return;
    const std::string deviceType = DeviceState.CurrentDeviceType;
    if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Printer)) {
        Current().printing->PrintProject();
        return;
    }
    const ForgetDevice forget;
    const int32_t typeCode = output.DeviceListTypeCode(deviceType, CurrentBasePlateRecord().BasePlateName);
    const int32_t kind = DeviceKindFilter(deviceType);
    if (!ModelNeighbours::Current().SelectPlotter(typeCode, kind, -1, false) ||
        !ModelNeighbours::Current().InitializePlotter())
        return;
    if (kind == kKindPlotting)
        output.PlotProject();
    else
        output.EngraveProject();
}

void HpglFileAccess(CommandHost&, int32_t) {
    const ForgetDevice forget;
    if (OpenAnyDevice())
        Current().output->HpglFileAccess();
}

void SpecialFeatures(CommandHost&, int32_t) {
    const ForgetDevice forget;
    if (OpenAnyDevice())
        Current().output->SpecialFeatures();
}

void ScaleFactor(CommandHost&, int32_t) {
    if (CurrentSegmentRecord().UserDefined != FlagFalse) {
        Messages::ShowMessage("msg095");
        return;
    }
    if (IsPrinterSheetType(CurrentProjectRecord().DeviceType)) {
        OpenCalibration(true);
        return;
    }
    const ForgetDevice forget;
    if (OpenAnyDevice())
        OpenCalibration(false);
}

} // namespace MainWindow::Handlers
