/*
 * Sends single moves and pen commands to the plotter library and looks up work area widths. Step,
 * MoveTo and Pen each leave their result in the shared LastPlotterResult, replacing the one
 * before.
 */
#include "output/device/PenJog.h"

#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <cstdlib>

namespace PenJog {

namespace {

struct WidthRow {
    int32_t typeCode;
    int32_t pen;
    int32_t engraver;
};
constexpr WidthRow Widths[] = {{3, 442000, 433000}, {6, 222000, 213000}, {7, 273000, 264000},
                               {8, 249000, 249000}, {9, 469000, 469000}, {10, 938000, 938000}};

} // namespace

int32_t WorkAreaWidth(int32_t typeCode, bool penPlotter) {
    for (const WidthRow& row : Widths)
        if (row.typeCode == typeCode)
            return penPlotter ? row.pen : row.engraver;
    return 0;
}

// The sign of code gives the direction, its magnitude the axis. With a step of 100, -AxisX gives
// dx -100 and -AxisY gives dy 100, as y is negated. AxisX wins when both bits are set.
bool Step(int16_t code, int32_t step) {
    const int32_t delta = code < 0 ? -step : step;
    const int32_t magnitude = std::abs(code);
    int32_t dx = 0;
    int32_t dy = 0;
    if (magnitude & AxisX)
        dx = delta;
    else if (magnitude & AxisY)
        dy = -delta;
    else
        return false;
    LastPlotterResult = NVPlotLibrary::Result16(NVPlotLibrary::Plotter_Strecke_ausgeben(&dx, &dy));
    if (LastPlotterResult != 0) {
        Messages::ShowErrPlotter();
        return false;
    }
    return true;
}

void MoveTo(int32_t x, int32_t y) {
    LastPlotterResult = NVPlotLibrary::Result16(NVPlotLibrary::Plotter_positionieren(&x, &y));
    // Only negative results count as errors here and in Pen, whereas Step fails on anything but 0.
    if (LastPlotterResult < 0)
        Messages::ShowErrPlotter();
}

void Pen(bool down) {
    LastPlotterResult = NVPlotLibrary::Result16(down ? NVPlotLibrary::PenDown() : NVPlotLibrary::PenUp());
    if (LastPlotterResult < 0)
        Messages::ShowErrPlotter();
}

} // namespace PenJog
