#include "output/calibration/CalibrationDialogRules.h"

#include "data/Connections.h"
#include "data/Database.h"
#include "model/DeviceTypes.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"

#include <algorithm>
#include <cstdlib>

namespace CalibrationDialog {

namespace {

struct WidthRow {
    int32_t typeCode;
    int32_t pen;
    int32_t engraver;
};
constexpr WidthRow Widths[] = {{3, 442000, 433000}, {6, 222000, 213000}, {7, 273000, 264000},
                               {8, 249000, 249000}, {9, 469000, 469000}, {10, 938000, 938000}};

int32_t Position(int32_t x, int32_t y) {
    const int32_t result = NVPlotLibrary::Result16(NVPlotLibrary::Plotter_positionieren(&x, &y));
    LastPlotterResult = result;
    if (result < 0)
        Messages::ShowErrPlotter();
    return result;
}

} // namespace

WorkArea GetWorkArea(bool printerSheet, const std::string& deviceType, const SegmentRecord& segment,
                     const PlotterInfo& plotter) {
    WorkArea area;
    if (printerSheet) {
        const bool a4 = deviceType == "Printer A4";
        area.Width = a4 ? 210000 : 329000;
        area.Height = a4 ? 297000 : 540000;
        return area;
    }
    area.Height = BedHeight;
    if (segment.FixtureID != 0) {
        const bool ok = Messages::Guard("ScaleFactor.GetWorkArea", [&] {
            const Db::Rowset rows =
                conDatabase.Query("SELECT LeftOffset, TopOffset FROM UniversalSupportPlates WHERE "
                                  "PlotterFixtureID = ? OR EngraverFixtureID = ?",
                                  {segment.FixtureID, segment.FixtureID});
            if (rows.Empty())
                return;
            const auto number = [](const Db::Value& value) {
                return value.IsInteger() ? static_cast<int32_t>(value.Integer()) : 0;
            };
            area.PlateLeft = number(rows.At(0, 0));
            area.PlateTop = number(rows.At(0, 1));
        });
        if (!ok)
            area.PlateLeft = area.PlateTop = 0;
    }
    const auto row = std::find_if(std::begin(Widths), std::end(Widths),
                                  [&](const WidthRow& width) { return width.typeCode == plotter.TypeCode; });
    if (row != std::end(Widths))
        area.Width = plotter.Kind == 1 ? row->pen : row->engraver;
    else if (const auto known = Common::WorkAreaOf(deviceType))
        area.Width = known->Width;
    return area;
}

Session::Session(bool printerSheet, const WorkArea& area, OutputCoordinates::DeviceOffset device)
    : printerSheet(printerSheet), area(area), device_(device) {}

void Session::InitializeControls(int32_t tagCount) {
    stepSize = 1000;
    jog = JogButtons{};
    if (printerSheet)
        jog = JogButtons{true, true, tagCount > 1, tagCount > 1};
}

bool Session::JogAllowed(int16_t selector) const {
    const CalibrationGeometry::Points& p = state.Current;
    const int32_t top = std::max(0, area.PlateTop);
    switch (selector) {
    case -9:
        return p.FirstLeft - stepSize >= area.PlateLeft;
    case 9:
        return p.FirstLeft + stepSize <= area.Width;
    case -17:
        return p.FirstTop - stepSize >= top;
    case 17:
        return p.FirstTop + stepSize <= area.Height;
    case -10:
        return p.FirstRight - stepSize >= p.FirstLeft + state.MinimumSize;
    case 10:
        return p.FirstRight + stepSize <= area.Width;
    case -18:
        return p.FirstBottom - stepSize >= p.FirstTop + state.MinimumSize;
    case 18:
        return p.FirstBottom + stepSize <= area.Height;
    case -12:
        return p.LastLeft - stepSize >= area.PlateLeft;
    case 12:
        return p.LastLeft + stepSize <= area.Width;
    case -20:
        return p.LastTop - stepSize >= top;
    case 20:
        return p.LastTop + stepSize <= area.Height;
    default:
        return false;
    }
}

bool Session::Jog(int16_t selector) {
    if (!JogAllowed(selector))
        return false;
    if (!printerSheet) {
        const int32_t delta = selector < 0 ? -stepSize : stepSize;
        const int32_t magnitude = std::abs(selector);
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
    }
    MoveCoordinates(selector);
    return true;
}

int32_t& Session::Value(int32_t magnitude) {
    CalibrationGeometry::Points& p = state.Current;
    switch (magnitude) {
    case 10:
        return p.FirstRight;
    case 12:
        return p.LastLeft;
    case 18:
        return p.FirstBottom;
    default:
        return p.LastTop;
    }
}

void Session::MoveCoordinates(int16_t selector) {
    const int32_t delta = selector < 0 ? -stepSize : stepSize;
    CalibrationGeometry::Points& p = state.Current;
    switch (std::abs(selector)) {
    case 9:
        p.FirstLeft += delta;
        p.FirstRight += delta;
        p.LastLeft += delta;
        break;
    case 17:
        p.FirstTop += delta;
        p.FirstBottom += delta;
        p.LastTop += delta;
        break;
    default:
        Value(std::abs(selector)) += delta;
    }
}

void Session::GoTo(int32_t point) {
    CalibrationGeometry::Points& p = state.Current;
    if (point == 1) {
        if (p.FirstTop < 0) {
            Messages::ShowMessage("msg130");
            return;
        }
        jog = JogButtons{true, false, false, false};
        Position(p.FirstLeft + device_.X, BedHeight - p.FirstTop + device_.Y);
        return;
    }
    if (point == 2) {
        jog = JogButtons{false, true, false, false};
        p.FirstRight = std::min(p.FirstRight, area.Width);
        p.FirstBottom = std::min(p.FirstBottom, area.Height);
        Position(p.FirstRight + device_.X, BedHeight - p.FirstBottom + device_.Y);
        return;
    }
    jog = JogButtons{false, false, state.HCount > 1, state.VCount > 1};
    p.LastLeft = std::min(p.LastLeft, area.Width);
    p.LastTop = std::min(p.LastTop, area.Height);
    Position(p.LastLeft + device_.X, BedHeight - p.LastTop + device_.Y);
}

std::string Session::Shown(int32_t point, bool xAxis) const {
    const CalibrationGeometry::Points& p = state.Current;
    const int32_t value = point == 1   ? (xAxis ? p.FirstLeft : p.FirstTop)
                          : point == 2 ? (xAxis ? p.FirstRight : p.FirstBottom)
                                       : (xAxis ? p.LastLeft : p.LastTop);
    const int32_t origin = xAxis ? area.PlateLeft : area.PlateTop;
    return NumberText::Format((static_cast<int64_t>(value) - origin) / 1000.0, 3);
}

ApplyChoice ChooseStorage() {
    if (!Global::ParseBooleanSetting(Win32Api::GetProgramValue("Transfer")))
        return ApplyChoice::Calibration;
    switch (Messages::ShowQuestionCancel("msg094", 512)) {
    case Messages::IdYes:
        return ApplyChoice::Definition;
    case Messages::IdNo:
        return ApplyChoice::Calibration;
    default:
        return ApplyChoice::Nothing;
    }
}

} // namespace CalibrationDialog
