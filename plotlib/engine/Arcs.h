#pragma once

#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Vectors.h"

#include <cstdint>

// Circles and circular arcs drawn as chains of chords through the move primitive, so that clipping,
// the line type and extent tracking apply to them as to lines.

struct ArcParameters {
    UserVector CentreOffset;  // mm, from the pen position at set-up
    UserVector EndOffset;     // mm, from the pen position
    IntVector AbsoluteCentre; // internal units, written by every arc drawn
    IntVector PenAtSetup;
    int32_t Sweep = 0;     // 1/65536 degree
    int16_t Direction = 0; // 1 counter-clockwise, anything else clockwise
    uint16_t Mode = 0;     // ArcModes
};

namespace ArcModes {
inline constexpr uint16_t FullCircle = 0x1;
inline constexpr uint16_t BySweep = 0x2;
} // namespace ArcModes

namespace Arcs {

int16_t SetArcCentre(UserVector centre);
// (0, 0) makes the next arc a full circle.
int16_t SetArcEnd(UserVector end);
// Folded into 0..360 degrees; 0 makes a full circle.
int16_t SetArcSweep(double degrees);
int16_t DrawArc(int16_t direction, Transform& t);
int32_t ChordStepForRadius(int32_t radius);

const ArcParameters& Parameters();
void ResetArcs();

} // namespace Arcs
