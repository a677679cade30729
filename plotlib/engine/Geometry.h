#pragma once

#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Vectors.h"

#include <cstdint>

// The pen of the geometry engine: its position, the device position the last device move reached,
// the measured position, and the one move primitive that every drawing goes through. Pen-up moves
// wait as one pending move until something is drawn or the drawing is flushed.

namespace EngineFlags {
inline constexpr uint16_t PenUp = 0x0001;
inline constexpr uint16_t PenDown = 0x0002;
inline constexpr uint16_t PenDownWritten = 0x0004;
inline constexpr uint16_t InDashGap = 0x0008;
inline constexpr uint16_t ImmediateMoves = 0x0010;
inline constexpr uint16_t OutsideClip = 0x0040;
inline constexpr uint16_t WasOutsideClip = 0x0080;
inline constexpr uint16_t PendingMove = 0x0100;
inline constexpr uint16_t Measuring = 0x0200;
inline constexpr uint16_t FrameTracking = 0x0800;
} // namespace EngineFlags

struct PenState {
    IntVector Pen;
    IntVector Device;
    IntVector Measured;
    Transform* Current = &Transforms::Graphics();
    uint16_t Flags = 0; // EngineFlags; neither up nor down behaves as up
    UserVector LastTextVector;
    IntVector Origin; // of the active device type, internal units

    // The position moves act on: the measured position while measuring, else the pen position.
    IntVector CurrentPosition() const { return (Flags & EngineFlags::Measuring) != 0 ? Measured : Pen; }
};

namespace Geometry {

PenState& State();
// The engine's pen is lowered (its PenDown flag).
bool IsPenDown();

// Selects the device type: its origin offsets and the default clip window.
void SelectDeviceType(uint32_t code);

int16_t MoveRelative(IntVector v);
int16_t MoveAbsolute(IntVector p);
// Through t (the text transform also records the last text vector); null moves by v mm unscaled
// under the graphics transform.
int16_t MoveByUserVector(UserVector v, Transform* t);
void MoveDeviceTo(IntVector p);

// 0 up, 2 down, 3 down starting a new line; returns 3 when the pen is down afterwards, else 0.
int16_t SetPenState(uint16_t state);
void SyncPenState();
void FlushPendingMove();
int16_t FlushPendingDrawing();
uint8_t SetDeferredMoves(uint8_t defer);

// 0 off, 1 on; returns the previous measuring bit.
uint16_t SetMeasuring(uint16_t mode);
uint8_t IsOutsideClip();

IntVector GetPenPosition();
IntVector GetDevicePosition();
IntVector GetMeasuredPosition();
// The position moves act on: the measured position while measuring, else the pen position.
IntVector GetCurrentPosition();
UserVector GetLastTextVector();
void ClearLastTextVector();

// The moves made while measuring, counted for a recorder: how many relative moves, the box of the
// measured positions they reached, and whether an absolute move set the position.
struct MeasuredMoves {
    uint32_t Count = 0;
    IntVector Low;
    IntVector High;
    bool Absolute = false;
};
// Records the measuring moves into moves until called with nullptr.
void RecordMeasuredMoves(MeasuredMoves* moves);

void ResetPositions();
void ResetGeometry();

void SetSpeedCode(uint16_t code);
// cm per second to a velocity code 1..24
uint16_t VelocityCode(double v);
void SetVelocity(double v);

} // namespace Geometry
