/*
 * Keeps the pen position and turns moves into device steps that may be clipped, dashed, deferred
 * or only measured. One file-level PenState carries the flags and three positions: Pen is the
 * logical one, Device follows what was sent out, and Measured moves in measuring mode. Drawn moves
 * go through DrawSegment, while moves with a lifted pen may stay pending until a flush or the next
 * drawn segment carries them out. SyncPenState turns the flags into pen commands, so it has to run
 * between a flag change and the step that depends on it.
 */
#include "plotlib/engine/Geometry.h"

#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/DrawnSteps.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Extents.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/LineType.h"
#include "plotlib/engine/PenLayer.h"

#include <algorithm>

using EngineMath::AddSaturated;
using EngineMath::SubtractSaturated;
using EngineMath::TruncToInt32;
namespace F = EngineFlags;

namespace Geometry {

PenState pen;

namespace {

constexpr uint16_t MaxVelocityCode = 24;

// Borrowed from the caller, null for no recording; it must stay alive until RecordMeasuredMoves
// replaces it.
MeasuredMoves* recorder = nullptr;

void Record(IntVector p) {
    // The first point sets both corners, so Count has to be 0 when a recording starts.
    if (recorder->Count++ == 0) {
        recorder->Low = recorder->High = p;
        return;
    }
    recorder->Low = {std::min(recorder->Low.x, p.x), std::min(recorder->Low.y, p.y)};
    recorder->High = {std::max(recorder->High.x, p.x), std::max(recorder->High.y, p.y)};
}

bool Has(uint16_t bits) {
    return (pen.Flags & bits) != 0;
}

void UpdateOutsideBits(IntVector p) {
    if (Clipping::IsInside(p)) {
        pen.Flags &= ~F::OutsideClip;
    } else {
        // Coming back inside clears only OutsideClip; WasOutsideClip stays set.
        pen.Flags |= F::OutsideClip | F::WasOutsideClip;
    }
}

void DrawSegment(IntVector v) {
    // The clip window may have changed since the pen got here.
    UpdateOutsideBits(pen.Pen);
    SyncPenState();
    const Segment whole{pen.Pen, EngineMath::AddSaturated(pen.Pen, v)};
    Segment s = whole;
    // The logical pen takes the whole move even when clipping leaves nothing of it to draw.
    pen.Pen = whole.End;
    const uint16_t code = Clipping::ClipSegment(Clipping::GetClipWindow(), s);
    const bool dashing = Dashing();
    if (code & ClipCodes::Rejected) {
        if (dashing) {
            // Hidden lengths still advance the dash walk, so the pattern reappears in the phase it
            // would have had uncut.
            LineType::AdvanceDashWalk(whole.Start, whole.End);
        }
        return;
    }
    if (code & ClipCodes::StartMoved) {
        if (dashing) {
            LineType::AdvanceDashWalk(whole.Start, s.Start);
        }
        // The device gets here with the pen lifted, as the true start lies outside; only then may
        // the bits be cleared and the pen lowered.
        MoveDeviceTo(s.Start);
        pen.Flags &= ~(F::PendingMove | F::OutsideClip);
        SyncPenState();
    }
    if (Has(F::PendingMove)) {
        MoveDeviceTo(s.Start);
        pen.Flags &= ~(F::PendingMove | F::OutsideClip);
        SyncPenState();
    }
    if (dashing) {
        // Each piece moves s.Start on to its end. The pen is synced before the step, so that gaps
        // are crossed with it lifted.
        while (!(s.Start == s.End)) {
            LineType::NextDashPiece(s);
            SyncPenState();
            MoveDeviceTo(s.Start);
        }
    } else {
        MoveDeviceTo(s.End);
    }
    if (code & ClipCodes::EndMoved) {
        // Marked outside before the flush, so that its SyncPenState lifts the pen at the border.
        pen.Flags |= F::OutsideClip | F::WasOutsideClip;
        if (dashing) {
            LineType::AdvanceDashWalk(s.End, whole.End);
        }
        FlushPendingDrawing();
    }
    if (Has(F::PenDown) && Has(F::FrameTracking)) {
        Extents::TrackDrawnExtent(pen.Pen);
    }
}

// A drawn line that is dashed or cut by the clip window: only its relative steps draw what is
// visible of it.
bool DrawnInPieces(IntVector v) {
    Segment s{pen.Pen, EngineMath::AddSaturated(pen.Pen, v)};
    return Has(F::PenDown) && (Dashing() || Clipping::ClipSegment(Clipping::GetClipWindow(), s) != 0);
}

} // namespace

PenState& State() {
    return pen;
}

bool IsPenDown() {
    return (pen.Flags & EngineFlags::PenDown) != 0;
}

void SelectDeviceType(uint32_t code) {
    DeviceTypes::SetActiveDeviceTypeCode(code);
    Clipping::SetClipWindow(nullptr);
    const DeviceTypeParams& params = DeviceTypes::ActiveParams();
    pen.Origin = {TruncToInt32(params.OriginX * EngineMath::UnitsPerMm),
                  TruncToInt32(params.OriginY * EngineMath::UnitsPerMm)};
}

int16_t MoveRelative(IntVector v) {
    return Step(v);
}

int16_t MoveRelativeOtherwise(IntVector v) {
    if (Has(F::Measuring)) {
        pen.Measured = EngineMath::AddSaturated(pen.Measured, v);
        UpdateOutsideBits(pen.Measured);
        if (recorder != nullptr) {
            Record(pen.Measured);
        }
    } else if (Has(F::PenDown | F::ImmediateMoves)) {
        DrawSegment(v);
    } else {
        SyncPenState();
        // Only the logical pen moves: a run of lifted moves adds up and reaches the device as one.
        pen.Pen = EngineMath::AddSaturated(pen.Pen, v);
        pen.Flags |= F::PendingMove;
        UpdateOutsideBits(pen.Pen);
    }
    return 0;
}

// The device takes the absolute move's position, so the device position becomes exactly that: the
// relative steps of the move, rounded per axis, may differ from it by one step, and a move that
// stays pending reached the device all the same. The steps are written for a line drawn in pieces,
// and the absolute move then only takes up their rounding, with the pen lifted when the position
// lies outside the clip window or in a dash gap.
int16_t MoveAbsolute(IntVector p) {
    if (Has(F::Measuring)) {
        pen.Measured = p;
        UpdateOutsideBits(p);
        if (recorder != nullptr) {
            recorder->Absolute = true;
        }
        return 0;
    }
    const IntVector v = EngineMath::SubtractSaturated(p, pen.Pen);
    HpglWriter::HoldRelativeOutput(!DrawnInPieces(v));
    MoveRelative(v);
    // Division truncates to whole steps: with, say, 10 units a step, 127 from the origin is step
    // 12 and Device lies at 120, while Pen keeps 127.
    const int32_t x = SubtractSaturated(pen.Pen.x, pen.Origin.x) / EngineMath::UnitsPerDeviceStep;
    const int32_t y = SubtractSaturated(pen.Pen.y, pen.Origin.y) / EngineMath::UnitsPerDeviceStep;
    HpglWriter::WriteAbsoluteMove(x, y);
    pen.Device = {AddSaturated(x * EngineMath::UnitsPerDeviceStep, pen.Origin.x),
                  AddSaturated(y * EngineMath::UnitsPerDeviceStep, pen.Origin.y)};
    HpglWriter::HoldRelativeOutput(false);
    return 0;
}

int16_t MoveByUserVector(UserVector v, Transform* t) {
    IntVector mapped;
    // The pointer is kept, so the transform must outlive the call. Without one, millimetres are
    // only scaled and Graphics becomes current.
    if (t) {
        pen.Current = t;
        mapped = Transforms::TransformVector(v, *t);
        if (t == &Transforms::Text()) {
            pen.LastTextVector = v;
        }
    } else {
        pen.Current = &Transforms::Graphics();
        mapped = {TruncToInt32(v.x * EngineMath::UnitsPerMm), TruncToInt32(v.y * EngineMath::UnitsPerMm)};
    }
    return MoveRelative(mapped);
}

void MoveDeviceTo(IntVector p) {
    StepDeviceTo(p);
}

int16_t SetPenState(uint16_t state) {
    const bool known = state == 0 || state == 2 || state == 3;
    if (state == 3) {
        const bool wasUp = !Has(F::PenDown);
        // For a lifted pen this comes before PenDown is set, as the pending positioning move would
        // otherwise be drawn. State 2 leaves that move to the next drawn segment.
        FlushPendingMove();
        if (wasUp) {
            LineType::RestartDashPattern();
        }
    }
    if (state == 0) {
        pen.Flags = (pen.Flags & ~F::PenDown) | F::PenUp;
    } else if (known) {
        pen.Flags = (pen.Flags & ~F::PenUp) | F::PenDown;
    }
    if (Has(F::PenDown) && Has(F::FrameTracking)) {
        Extents::TrackDrawnExtent(pen.Pen);
    }
    if (known) {
        SyncPenState();
    }
    // State 2 also reports 3; an unknown state changes neither pen bit and returns the current
    // state.
    return Has(F::PenDown) ? 3 : 0;
}

// A pen that is neither up nor down (after load) counts as up.
void SyncPenState() {
    // PenDownWritten holds the state last sent, so a command goes out only on a change.
    const bool lift = !Has(F::PenDown) || Has(F::InDashGap | F::PendingMove | F::OutsideClip | F::Measuring);
    if (lift && Has(F::PenDownWritten)) {
        PenLayer::SetPenParameter(PenParameter::PenState, PenLayer::PenUpValue);
        pen.Flags &= ~F::PenDownWritten;
    } else if (!lift && !Has(F::PenDownWritten)) {
        PenLayer::SetPenParameter(PenParameter::PenState, PenLayer::PenDownValue);
        pen.Flags |= F::PenDownWritten;
    }
}

void FlushPendingMove() {
    if (Has(F::PendingMove) && !Has(F::Measuring)) {
        const uint16_t before = pen.Flags;
        pen.Flags |= F::ImmediateMoves;
        const IntVector target = pen.Pen;
        // Pen goes back to where the device stands, since the vector to the target would otherwise
        // be zero. ImmediateMoves keeps the move from being deferred again.
        pen.Pen = pen.Device;
        MoveAbsolute(target);
        // The written-pen bit keeps what was written meanwhile.
        pen.Flags = ((before & ~F::PenDownWritten) | (pen.Flags & F::PenDownWritten)) & ~F::PendingMove;
    }
    PenLayer::FlushPenLayer();
}

int16_t FlushPendingDrawing() {
    if (!Has(F::Measuring)) {
        FlushPendingMove();
    }
    SyncPenState();
    return PenLayer::FlushPenLayer();
}

uint8_t SetDeferredMoves(uint8_t defer) {
    // Answered in the sense of the argument, so a caller can pass it back to restore the setting.
    const uint8_t previous = Has(F::ImmediateMoves) ? 0 : 1;
    if (defer == 0) {
        pen.Flags |= F::ImmediateMoves;
        FlushPendingDrawing();
    } else {
        pen.Flags &= ~F::ImmediateMoves;
    }
    return previous;
}

uint16_t SetMeasuring(uint16_t mode) {
    // OutsideClip serves both positions and is worked out again for the one now in use. Pen is not
    // copied into Measured, so a caller places that first, as TrackCharacterFrame does.
    const uint16_t previous = Has(F::Measuring) ? 1 : 0;
    if (mode == 0) {
        pen.Flags &= ~F::Measuring;
        UpdateOutsideBits(pen.Pen);
    } else if (mode == 1) {
        pen.Flags |= F::Measuring;
        UpdateOutsideBits(pen.Measured);
    }
    return previous;
}

uint8_t IsOutsideClip() {
    return Has(F::OutsideClip) ? 1 : 0;
}

IntVector GetPenPosition() {
    return pen.Pen;
}

IntVector GetDevicePosition() {
    return pen.Device;
}

IntVector GetMeasuredPosition() {
    return pen.Measured;
}

IntVector GetCurrentPosition() {
    return pen.CurrentPosition();
}

UserVector GetLastTextVector() {
    return pen.LastTextVector;
}

void ClearLastTextVector() {
    pen.LastTextVector = {};
}

void RecordMeasuredMoves(MeasuredMoves* moves) {
    recorder = moves;
}

void ResetPositions() {
    // Measured, the origin and the flags stay as they are.
    pen.Pen = {};
    pen.Device = {};
}

void ResetGeometry() {
    LineType::ResetLineType();
    Clipping::SetClipWindow(nullptr);
    ResetPositions();
    HpglWriter::ResetDeviceTracking();
}

void SetSpeedCode(uint16_t code) {
    PenLayer::SetPenParameter(PenParameter::SpeedCode, code);
}

uint16_t VelocityCode(double v) {
    // Codes count in halves: 10 gives 20, 0.2 is raised to 1, and 12 or more gives 24. The 0.05
    // lifts values just short of a code, so 7.49 gives 15.
    return static_cast<uint16_t>(std::clamp(TruncToInt32(v + v + 0.05), 1, int32_t{MaxVelocityCode}));
}

void SetVelocity(double v) {
    PenLayer::SetPenParameter(PenParameter::VelocityCode, VelocityCode(v));
}

} // namespace Geometry
