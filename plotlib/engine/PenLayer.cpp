/*
 * Records the pen, speed and hold settings and passes pen changes to the HP-GL writer. A flush
 * compares the wanted pen state with the one last written and, unless the pen is held, writes a
 * zero-length move when they differ. The functions share one record, which ResetPenLayer replaces
 * whole.
 */
#include "plotlib/engine/PenLayer.h"

#include <algorithm>

namespace PenLayer {

PenLayerRecord pen;

namespace {

constexpr uint16_t FastSpeed = 8;
constexpr uint16_t FastVelocity = 21;
constexpr uint16_t SlowSpeedLimit = 7;

// Fast sets the second speed to 8; slow only caps it at 7, so 8 becomes 7 and 5 stays.
void FollowSpeed(bool fast) {
    pen.SecondSpeed = fast ? FastSpeed : std::min(pen.SecondSpeed, SlowSpeedLimit);
}

} // namespace

uint16_t SetPenParameter(int16_t kind, uint16_t value) {
    uint16_t previous = 0;
    switch (kind) {
    case PenParameter::SpeedCode:
    case PenParameter::VelocityCode:
        previous = pen.Speed;
        pen.Speed = value;
        FollowSpeed(value >= (kind == PenParameter::SpeedCode ? FastSpeed : FastVelocity));
        break;
    case PenParameter::SecondSpeed:
        previous = pen.SecondSpeed;
        pen.SecondSpeed = pen.Speed < FastSpeed ? std::min(value, SlowSpeedLimit) : value;
        break;
    case PenParameter::PenState: {
        previous = pen.Down ? PenDownValue : PenUpValue;
        const bool down = value == PenDownValue;
        // Repeating the current state writes nothing.
        if (down != pen.Down) {
            pen.Down = down;
            FlushPenLayer();
            HpglWriter::WriteRelativeMove(0, 0, static_cast<int16_t>(value));
        }
        break;
    }
    case PenParameter::Hold:
        previous = pen.Hold;
        pen.Hold = value;
        break;
    default:
        break;
    }
    return previous;
}

int16_t FlushPenLayer() {
    if (!FlushWritesNothing()) {
        WritePenMove(0, 0);
    }
    return 0;
}

bool FlushWritesNothing() {
    return pen.Hold != 0 || pen.Down == pen.WrittenDown;
}

uint16_t SpeedCode() {
    return pen.Speed;
}

void ResetPenLayer() {
    pen = PenLayerRecord{};
}

} // namespace PenLayer
