#pragma once

#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/LineType.h"
#include "plotlib/engine/PenLayer.h"

#include <cstdint>

// The common step of a drawing, inline for the geometry engine and for the loops that plot every
// point of a file: Geometry::MoveRelative is DrawnInside, or MoveRelativeOtherwise where that takes
// no step.

namespace Geometry {

// The engine's pen, which State() returns.
extern PenState pen;

// Whole device steps, rounded half away from zero: floor((d + 128) / 256) from 0 on, and below 0
// -floor((-d + 128) / 256), which is floor((d + 127) / 256); a shift takes the floor of both.
inline int32_t DeviceSteps(int32_t from, int32_t to) {
    static_assert(EngineMath::UnitsPerDeviceStep == 256);
    const int64_t d = int64_t{to} - from;
    return static_cast<int32_t>((d + EngineMath::UnitsPerDeviceStep / 2 - (d < 0 ? 1 : 0)) >> 8);
}

// The device steps to p, written.
inline void StepDeviceTo(IntVector p) {
    const int32_t sx = DeviceSteps(pen.Device.x, p.x);
    const int32_t sy = DeviceSteps(pen.Device.y, p.y);
    if (sx == 0 && sy == 0) {
        return;
    }
    PenLayer::WritePenMove(sx, sy);
    pen.Device = {EngineMath::SaturateToInt32(pen.Device.x + int64_t{sx} * EngineMath::UnitsPerDeviceStep),
                  EngineMath::SaturateToInt32(pen.Device.y + int64_t{sy} * EngineMath::UnitsPerDeviceStep)};
}

// The pen is down and draws a software line type.
inline bool Dashing() {
    return (pen.Flags & EngineFlags::PenDown) != 0 && (pen.Current->Flags & TransformFlags::Dashed) != 0 &&
           LineType::CurrentLineType() != 1;
}

inline bool Within(const ClipWindow& w, IntVector p) {
    return p.x >= w.Left && p.x <= w.Right && p.y >= w.Bottom && p.y <= w.Top;
}

// The common step of a drawing, drawn in one go: the pen down and written, a solid line, nothing
// pending, measured or tracked, and both ends inside the clip window. MoveRelativeOtherwise would
// take the same branches through it. False, with nothing done, for any other step.
inline bool DrawnInside(IntVector v) {
    namespace F = EngineFlags;
    constexpr uint16_t Required = F::PenDown | F::PenDownWritten;
    constexpr uint16_t Excluded =
        F::Measuring | F::PendingMove | F::OutsideClip | F::InDashGap | F::FrameTracking;
    if ((pen.Flags & (Required | Excluded)) != Required || Dashing()) {
        return false;
    }
    const IntVector end = EngineMath::AddSaturated(pen.Pen, v);
    const ClipWindow window = Clipping::GetClipWindow();
    if (!Within(window, pen.Pen) || !Within(window, end)) {
        return false;
    }
    pen.Pen = end;
    StepDeviceTo(end);
    return true;
}

// Any other step: measured, pending, clipped, dashed or tracked.
int16_t MoveRelativeOtherwise(IntVector v);
// MoveRelative, for the loops that plot a file's points.
inline int16_t Step(IntVector v) {
    return DrawnInside(v) ? 0 : MoveRelativeOtherwise(v);
}

} // namespace Geometry
