#include "shell/startup/ProgramServices.h"

#include "output/OutputState.h"
#include "output/device/NVPlotCalls.h"
#include "output/dialogs/OutputDialogs.h"
#include "platform/pump/Pump.h"

void ProgramServices::ProcessEvents() {
    Pump::DoEvents();
}

// Output devices
bool ProgramServices::SelectPlotter(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, bool quiet) {
    return NVPlotCalls::SelectPlotter(typeFilter, kindFilter, flagMask, CurrentPlotter, quiet);
}

bool ProgramServices::InitializePlotter() {
    return NVPlotCalls::InitializePlotter(CurrentPlotter.Index);
}

bool ProgramServices::GetFixtures() {
    return NVPlotCalls::GetFixtures();
}

void ProgramServices::ResetPlotter() {
    NVPlotCalls::ResetPlotter();
}

bool ProgramServices::ChooseDeviceForNewProject() {
    return OutputDialogs::ShowDeviceTypes(true);
}
