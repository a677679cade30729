#pragma once
// Keyboard navigation and hit testing of the marking view: the entry a key moves to, and the tag,
// marking and segment under a mouse point. Positions are pixels relative to the drawing area's corner
// (ViewLeft, ViewTop); the model point is nearest(x / Zoom - ViewX) with the current base plate's zoom
// and scroll offsets. Errors (an index outside an array, an overflow) are raised to the caller.

#include <cstdint>

namespace Visu {

// Key codes the navigation answers.
inline constexpr int16_t kKeyTab = 9;
inline constexpr int16_t kKeyEnter = 13;
inline constexpr int16_t kKeyLeft = 37;
inline constexpr int16_t kKeyUp = 38;
inline constexpr int16_t kKeyRight = 39;
inline constexpr int16_t kKeyDown = 40;
// The shift value of the Shift key alone.
inline constexpr int16_t kShiftOnly = 1;

// The entry a key moves to from tag on the current label (not a strip), by the label's orientation;
// not limited to the label. 0 for another key or orientation.
int32_t FindNextTag(int16_t keyCode, int16_t shift, int32_t tag);
// The same on the current strip, counting marking entries; the keys across the strip leave it (-1 or
// one past the last entry).
int32_t GetStripNextTag(int16_t keyCode, int16_t shift, int32_t index);
// The marking under the point in the current segment, strictly inside; on a hit the current label, tag
// and marking (and RadialMarkingMode) are set and the result is true, on a miss they are cleared.
bool FindTagAtPoint(float x, float y);
// The first segment of the current base plate holding the point, edges included; -1 for none.
int32_t GetSegmentAtPoint(int32_t x, int32_t y);
// Makes the first segment holding the point strictly inside current; false (CurrentSegment -1) for none.
bool GetSelectedSegment(int32_t x, int32_t y);

} // namespace Visu
