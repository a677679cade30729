#pragma once

#include "plotlib/engine/Vectors.h"

#include <cstdint>

// The underline that follows text: started by the first character drawn while UL is on, drawn as
// one line below the characters when the pen is about to go elsewhere.

struct UnderlineState {
    uint16_t Flags = 0; // UnderlineFlags
    double StartRotation = 0.0;
    double Extension = 0.0; // mm the line stops short of the pen
    double Depth = 0.0;     // mm below the base line
    IntVector Start;
    double TrailingDistance = 2.0; // glyph units
};

namespace UnderlineFlags {
inline constexpr uint16_t Pending = 0x2;
inline constexpr uint16_t Parked = 0x4;
inline constexpr uint16_t StartedMirrored = 0x8;
} // namespace UnderlineFlags

namespace Underline {

inline constexpr double DepthFactor = 0.3; // of the character height

// Bit 5 of the text flags.
bool IsUnderlineOn();

void StartUnderline();
void DrawPendingUnderline();
// DrawPendingUnderline when UL is on: what every statement that moves the pen away does first.
void DrawPendingUnderlineIfOn();
// Keeps the underline pending while UL is on and rotation and mirror are those it started with.
void EndUnderline();
// 1 parks a pending underline, 0 makes a parked one pending again.
void SuspendUnderline(uint8_t park);

void SetTrailingDistance(double distance);
double GetTrailingDistance();

const UnderlineState& State();
void ResetUnderline();

} // namespace Underline
