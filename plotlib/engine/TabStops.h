#pragma once

#include <array>
#include <cstdint>

// The tab stops of a text line: positions in 1/10 mm from the line start, ascending, FreeStop
// marking the free entries at the end.

inline constexpr int TabStopCount = 40;
inline constexpr uint16_t FreeStop = 2000; // also stands for 200 mm

using TabStops = std::array<uint16_t, TabStopCount>;

namespace TabStopModes {
inline constexpr uint16_t Add = 1;
inline constexpr uint16_t Remove = 2;
inline constexpr uint16_t Toggle = 3;
inline constexpr uint16_t ClearAll = 4;
} // namespace TabStopModes

namespace Tabs {

// The library's one list; all entries free at load.
TabStops& Stops();
void ResetTabStops();

// position in mm from the line start, or negative for the pen's position: 0, 288 (left of the line
// start), 289 (200 mm or beyond) or 290 (list full).
int16_t SetTabStop(TabStops& list, double position, uint16_t mode);
// Moves the pen to the next stop after it on the current line. Returns 0.
int16_t AdvanceToNextTab(TabStops& list);

} // namespace Tabs
