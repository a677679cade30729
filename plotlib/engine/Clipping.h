#pragma once

#include "plotlib/engine/Vectors.h"

#include <cstdint>

// The clip window every drawn segment is cut to. All four sides are inclusive: a point on the
// boundary is inside.

struct ClipWindow {
    int32_t Left;
    int32_t Bottom;
    int32_t Right;
    int32_t Top;
};

namespace ClipCodes {
// End point: 1 left, 2 right, 4 below, 8 above; the start point's codes are these shifted by 4.
inline constexpr uint16_t Left = 0x1;
inline constexpr uint16_t Right = 0x2;
inline constexpr uint16_t Below = 0x4;
inline constexpr uint16_t Above = 0x8;
inline constexpr uint16_t EndMoved = 0x0F;
inline constexpr uint16_t StartMoved = 0xF0;
inline constexpr uint16_t Rejected = 0x100;
} // namespace ClipCodes

namespace Clipping {

inline constexpr int32_t DefaultLimit = 0x1fffffff; // about 20971 mm
inline constexpr ClipWindow DefaultWindow = {-DefaultLimit, -DefaultLimit, DefaultLimit, DefaultLimit};

// The window in force. Inline: every drawn step looks at it.
extern ClipWindow activeWindow;

// Copies the window; null restores the default.
void SetClipWindow(const ClipWindow* window);
inline ClipWindow GetClipWindow() {
    return activeWindow;
}

bool IsInside(IntVector p);

// Clips the segment in place; 0 when it was inside, Rejected (with the outcodes) when it lies wholly
// outside, otherwise the outcodes of the points it moved.
uint16_t ClipSegment(const ClipWindow& w, Segment& s);

} // namespace Clipping
