#pragma once
// The rules of the label calibration dialog: the work area the three reference points may reach,
// the jog guards, the moves of a point (the pen driven on a device, the numbers only on a printer
// sheet), the go-to moves, the boxes' texts and Apply's choice of storage. The dialog wires its
// controls to a Session.

#include "output/calibration/CalibrationGeometry.h"
#include "output/plot/OutputCoordinates.h"
#include "plotbinding/OutputState.h"

#include <cstdint>
#include <string>

namespace CalibrationDialog {

// The fixed bed height of the devices: a point goes to the device as y = BedHeight - y.
using OutputCoordinates::BedHeight;

struct WorkArea {
    int32_t PlateLeft = 0; // the support plate's offsets: origin of the shown values, lower jog limits
    int32_t PlateTop = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// A printer sheet's sheet, or the device's bed and the segment's support plate. A device type
// outside the width table takes the work-area width of the project's device type. A failed
// support-plate query is reported under "ScaleFactor.GetWorkArea" and gives offsets 0.
WorkArea GetWorkArea(bool printerSheet, const std::string& deviceType, const SegmentRecord& segment,
                     const PlotterInfo& plotter);

// Which jog groups are usable.
struct JogButtons {
    bool First = false;
    bool Second = false;
    bool LastX = false;
    bool LastY = false;
    bool operator==(const JogButtons&) const = default;
};

class Session {
public:
    Session(bool printerSheet, const WorkArea& area, OutputCoordinates::DeviceOffset device);

    // The jog groups right after load.
    void InitializeControls(int32_t tagCount);

    // The guard of the jog button with the selector (PenJog::Bit: points 1, 2, 3 and the axis).
    bool JogAllowed(int16_t selector) const;
    // The button's jog: nothing when its guard fails; on a device the pen first, the values only
    // when the device took the step. True when the values changed.
    bool Jog(int16_t selector);

    // The go-to button of point 1, 2 or 3 (devices only). Point 1 above the bed shows "msg130" and
    // moves nothing.
    void GoTo(int32_t point);

    // The box text of a point's axis: the value less the plate offset in millimetres ("0.000").
    std::string Shown(int32_t point, bool xAxis) const;

    CalibrationGeometry::State state;
    int32_t stepSize = 1000;
    JogButtons jog;
    const bool printerSheet;
    const WorkArea area;

private:
    void MoveCoordinates(int16_t selector);
    int32_t& Value(int32_t magnitude);
    const OutputCoordinates::DeviceOffset device_;
};

// What Apply does once the points are checked.
enum class ApplyChoice { Calibration, Definition, Nothing };
// Writing into the definition is offered only while "Transfer" is set; the operator's answer to
// "msg094" decides.
ApplyChoice ChooseStorage();

} // namespace CalibrationDialog
