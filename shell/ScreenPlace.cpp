/*
 * Picks the screen sharing the largest area with a window's frame, then clamps the frame's corner
 * into that screen, one axis at a time.
 */
#include "shell/ScreenPlace.h"

#include <algorithm>

namespace ScreenPlace {

namespace {

int64_t Overlap(const Rect& a, const Rect& b) {
    const int64_t across = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
    const int64_t down = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
    return across > 0 && down > 0 ? across * down : 0;
}

} // namespace

int32_t Inside(int32_t wanted, int32_t length, int32_t low, int32_t high) {
    // The max runs last, so low wins: wanted 50, length 300 on 0 to 200 gives min(50, -100) =
    // -100, then 0.
    return std::max(low, std::min(wanted, high - length));
}

Point KeptOnScreen(Point wanted, int32_t width, int32_t height, std::span<const Rect> screens) {
    if (screens.empty())
        return wanted;
    const Rect frame{wanted.x, wanted.y, width, height};
    const Rect* screen = &screens.front();
    int64_t most = 0;
    for (const Rect& candidate : screens) {
        // Strictly greater, so of two screens holding equal areas the earlier one stays.
        if (const int64_t held = Overlap(frame, candidate); held > most) {
            most = held;
            screen = &candidate;
        }
    }
    return {Inside(wanted.x, width, screen->left, screen->Right()),
            Inside(wanted.y, height, screen->top, screen->Bottom())};
}

} // namespace ScreenPlace
