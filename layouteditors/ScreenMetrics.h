#pragma once
// What the layout editors know of the screen: its width, the twips per screen pixel in each
// direction, and the two system metrics they lay out with. The windows fill it from their screen
// and style; the rules take it as it is, so a test sets a 1024-pixel screen at 15 twips per pixel.

#include <cstdint>

namespace LayoutEditors {

struct ScreenMetrics {
    int32_t screenWidth = 1024;  // pixels
    int32_t twipsPerPixelX = 15; // 1440 / logical DPI
    int32_t twipsPerPixelY = 15;
    int32_t frameWidth = 4;       // width of a sizing border (SM_CXFRAME), pixels
    int32_t scrollBarExtent = 16; // width of a vertical scroll bar (SM_CYVSCROLL), pixels
};

} // namespace LayoutEditors
