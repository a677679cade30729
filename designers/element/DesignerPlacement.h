#pragma once
// Where the element designer window opens on the screen: the design is drawn from the upper left of
// the main window's drawing area, so the designer opens beside the main window where the screen has
// room for it, else in the main window's lower right corner; always whole on the screen.

#include <cstdint>

namespace ElementDesigner {

struct ScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The upper left corner of the designer's frame, for the main window's frame and the screen's
// available area.
ScreenPoint OpeningPosition(const ScreenRect& mainWindow, int32_t width, int32_t height,
                            const ScreenRect& screen);

} // namespace ElementDesigner
