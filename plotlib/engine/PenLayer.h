#pragma once

#include "plotlib/engine/HpglWriter.h"

#include <cstdint>

// The pen of the drawing layer between the geometry engine and the HP-GL writer: the pen state it
// last wrote, the speed code and the hold flag.

namespace PenParameter {
inline constexpr int16_t SpeedCode = 0;
inline constexpr int16_t SecondSpeed = 1;
inline constexpr int16_t PenState = 2; // value 3 down, anything else up
inline constexpr int16_t Hold = 4;
inline constexpr int16_t VelocityCode = 7;
} // namespace PenParameter

namespace PenLayer {

inline constexpr uint16_t PenDownValue = 3;
inline constexpr uint16_t PenUpValue = 0;

struct PenLayerRecord {
    bool Down = false;
    bool WrittenDown = false;
    uint16_t Speed = 0;
    uint16_t SecondSpeed = 0;
    uint16_t Hold = 0;
};
extern PenLayerRecord pen;

// Returns the previous value of what it changes; unknown kinds return 0.
uint16_t SetPenParameter(int16_t kind, uint16_t value);
int16_t FlushPenLayer();
// True when FlushPenLayer would write nothing: the pen is held, or its state is written already.
bool FlushWritesNothing();
// Inline: every step of a drawing goes through it.
inline int16_t WritePenMove(int32_t dx, int32_t dy) {
    HpglWriter::WriteRelativeMove(dx, dy, pen.Down ? 1 : 0);
    pen.WrittenDown = pen.Down;
    return 0;
}

uint16_t SpeedCode();
// Back to the state at load: pen up written, speed 0, not held.
void ResetPenLayer();

} // namespace PenLayer
