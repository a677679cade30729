#pragma once
// Where a window stands on the screen when it opens at a place it was given (the place it was left
// at, the place a setting stores): whole on the screen, moved in no further than that takes. Places
// and sizes are the window's outer frame, title bar and borders included, in pixels of the desktop.

#include <cstdint>
#include <span>

namespace ScreenPlace {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t Right() const { return left + width; }
    int32_t Bottom() const { return top + height; }
    bool operator==(const Rect&) const = default;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// The start of a length on the span from low to high, as near to wanted as the span allows; the low
// end wins when the length is longer than the span (the title bar and the left border stay on it).
int32_t Inside(int32_t wanted, int32_t length, int32_t low, int32_t high);

// The frame's top-left corner: the wanted one, moved onto the screen that holds the most of the frame
// there (the first screen when none holds any of it), so that the frame stands whole on it.
Point KeptOnScreen(Point wanted, int32_t width, int32_t height, std::span<const Rect> screens);

} // namespace ScreenPlace
