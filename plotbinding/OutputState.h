#pragma once
// The output device chosen for the running command, and the flags with which the engrave dialog's
// buttons steer a running output. The flags the printing and the marking view read as well
// (OutputRunning, OutputStopRequested, LastOutputBasePlate) stand with the model's neighbour state.

#include <cstdint>
#include <string>

// One line of the plotter library's device list.
struct PlotterInfo {
    int32_t Index = 0; // position in the library's device list; -1 = no device, or refused by the filter
    std::string PrinterName;
    std::string SerialNumber;
    int32_t TypeCode = 0; // 3 A3, 6 A4, 7 Basic, 8 E4, 9 E3, 10 E2
    int32_t Kind = 0;     // 1 pen; 2, 3 or 4 engraving; 0 none reported
    int32_t Flags = 0;    // with TypeCode 3 or 6, Flags And 5 marks a device reporting fixture codes
    bool operator==(const PlotterInfo&) const = default;
};

// The device of the command that is running. Written only by the device road: NVPlotCalls'
// SelectPlotter and ResetPlotter (output/device/NVPlotCalls.cpp).
extern PlotterInfo CurrentPlotter;

// The operator pressed Continue or Run, or Restart, in the engraver's tool prompt or wait state.
// Written by the engrave dialog's buttons (output/dialogs/frmEngraveProjectPages.cpp) and reset by the
// engrave run (output/engrave/EngraveRun.cpp, ToolPrompt.cpp).
extern bool EngraveContinueRequested;
extern bool EngraveRestartRequested;
// The last plot or engrave run produced every segment and every tag in scope. Written by the runs
// (PlotBasePlate, EngraveBasePlate) and the plot dialog (output/dialogs/frmPlotProject.cpp).
extern bool LastOutputComplete;
