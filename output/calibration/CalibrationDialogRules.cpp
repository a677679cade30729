/*
 * Holds the state behind the calibration dialog and decides which pen moves it permits.
 * GetWorkArea supplies the limits once, a Session keeps them unchanged, and state.Current carries
 * the points that jogs and go-to moves alter. Jog runs from guard to pen to numbers, so the
 * numbers don't run ahead of the device. The caller must fill state, for instance with
 * CalibrationGeometry::InitializeLabelCoordinates, before jogging, because the guards read its
 * points and MinimumSize.
 */
#include "output/calibration/CalibrationDialogRules.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "data/SupportPlateQueries.h"
#include "model/DeviceTypes.h"
#include "output/device/PenJog.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/Win32Api.h"

#include <algorithm>
#include <cstdlib>

namespace CalibrationDialog {

WorkArea GetWorkArea(bool printerSheet, const std::string& deviceType, const SegmentRecord& segment,
                     const PlotterInfo& plotter) {
    WorkArea area;
    // Sheet sizes are in micrometres, so A4 is 210000 by 297000, and any other printer type gets
    // 329000 by 540000. The plate offsets stay 0 here.
    if (printerSheet) {
        const bool a4 = deviceType == "Printer A4";
        area.Width = a4 ? 210000 : 329000;
        area.Height = a4 ? 297000 : 540000;
        return area;
    }
    area.Height = BedHeight;
    if (segment.FixtureID != 0) {
        const bool ok = Messages::Guard("ScaleFactor.GetWorkArea", [&] {
            const Db::Rowset rows = SupportPlates::UniversalPlateOffsets(segment.FixtureID);
            if (rows.Empty())
                return;
            const auto number = [](const Db::Value& value) {
                return value.IsInteger() ? static_cast<int32_t>(value.Integer()) : 0;
            };
            area.PlateLeft = number(rows.At(0, 0));
            area.PlateTop = number(rows.At(0, 1));
        });
        // The query may fail after PlateLeft was already set, so both offsets are cleared rather
        // than leaving a half-read pair.
        if (!ok)
            area.PlateLeft = area.PlateTop = 0;
    }
    // A width of 0 means the plotter's type gave none, and the table for deviceType is asked next;
    // if that has no entry either, Width stays 0.
    if (const int32_t width = PenJog::WorkAreaWidth(plotter.TypeCode, plotter.Kind == 1))
        area.Width = width;
    else if (const auto known = Common::WorkAreaOf(deviceType))
        area.Width = known->Width;
    return area;
}

Session::Session(bool printerSheet, const WorkArea& area, OutputCoordinates::DeviceOffset device)
    : printerSheet(printerSheet), area(area), device_(device) {}

// On a device all jog groups start disabled until GoTo has sent the pen to a point; a printer
// sheet has no pen to send, so its groups are usable at once.
void Session::InitializeControls(int32_t tagCount) {
    stepSize = 1000;
    jog = JogButtons{};
    if (printerSheet)
        jog = JogButtons{true, true, tagCount > 1, tagCount > 1};
}

// The sign of selector is the direction; its magnitude adds 8 for x or 16 for y to 1, 2 or 4 for
// points 1, 2 and 3, so -18 moves point 2 up. Limits are inclusive: with PlateLeft 1000 and
// FirstLeft 1500, a step of 500 to the left passes and one of 1000 is refused. Unknown selectors
// are refused, which MoveCoordinates relies on.
bool Session::JogAllowed(int16_t selector) const {
    const CalibrationGeometry::Points& p = state.Current;
    // A plate offset above the bed is negative; the upper limit is then the bed's edge at 0.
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
        // Point 2 may not come closer to point 1 than MinimumSize: with FirstLeft 5000 and a
        // minimum of 1600, FirstRight stops at 6600.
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
    if (!printerSheet && !PenJog::Step(selector, stepSize))
        return false;
    MoveCoordinates(selector);
    return true;
}

// Maps the magnitudes that move a single coordinate; the default is 20, the only other one
// MoveCoordinates passes after a successful guard.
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
    // Point 1 takes points 2 and 3 along, so the label shifts as a whole and its tag size and
    // pitch stay the same.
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
        // Returns before jog is changed, so the groups of the previously chosen point stay
        // enabled.
        if (p.FirstTop < 0) {
            Messages::ShowMessage("msg130");
            return;
        }
        jog = JogButtons{true, false, false, false};
        PenJog::MoveTo(p.FirstLeft + device_.X, BedHeight - p.FirstTop + device_.Y);
        return;
    }
    if (point == 2) {
        jog = JogButtons{false, true, false, false};
        // Jogging point 1 drags this point along without checking it against the area, so it can
        // lie beyond the edge. The clamped value is kept in state, not just used for the move.
        p.FirstRight = std::min(p.FirstRight, area.Width);
        p.FirstBottom = std::min(p.FirstBottom, area.Height);
        PenJog::MoveTo(p.FirstRight + device_.X, BedHeight - p.FirstBottom + device_.Y);
        return;
    }
    // Any point other than 1 and 2 is handled as point 3. An axis with a single tag has no pitch
    // to measure, so its group stays disabled.
    jog = JogButtons{false, false, state.HCount > 1, state.VCount > 1};
    p.LastLeft = std::min(p.LastLeft, area.Width);
    p.LastTop = std::min(p.LastTop, area.Height);
    PenJog::MoveTo(p.LastLeft + device_.X, BedHeight - p.LastTop + device_.Y);
}

std::string Session::Shown(int32_t point, bool xAxis) const {
    const CalibrationGeometry::Points& p = state.Current;
    const int32_t value = point == 1   ? (xAxis ? p.FirstLeft : p.FirstTop)
                          : point == 2 ? (xAxis ? p.FirstRight : p.FirstBottom)
                                       : (xAxis ? p.LastLeft : p.LastTop);
    // Widened to 64 bits so the subtraction can't overflow; a value of 12345 with an origin of
    // 2000 is shown as 10.345.
    const int32_t origin = xAxis ? area.PlateLeft : area.PlateTop;
    return NumberText::Format((static_cast<int64_t>(value) - origin) / 1000.0, 3);
}

ApplyChoice ChooseStorage() {
    if (!Global::ParseBooleanSetting(Win32Api::GetProgramValue("Transfer")))
        return ApplyChoice::Calibration;
    // Any answer other than yes or no, such as cancel, stores nothing.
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
