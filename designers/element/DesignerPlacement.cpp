#include "designers/element/DesignerPlacement.h"

#include <algorithm>

namespace ElementDesigner {

namespace {

// The start that keeps a length whole within the range, or the range's start when it does not fit.
int32_t Within(int32_t start, int32_t length, int32_t rangeStart, int32_t rangeLength) {
    return std::max(rangeStart, std::min(start, rangeStart + rangeLength - length));
}

} // namespace

ScreenPoint OpeningPosition(const ScreenRect& mainWindow, int32_t width, int32_t height,
                            const ScreenRect& screen) {
    const int32_t mainRight = mainWindow.left + mainWindow.width;
    ScreenPoint corner;
    if (screen.left + screen.width - mainRight >= width) {
        corner = {mainRight, mainWindow.top};
    } else {
        corner = {mainRight - width, mainWindow.top + mainWindow.height - height};
    }
    return {Within(corner.x, width, screen.left, screen.width),
            Within(corner.y, height, screen.top, screen.height)};
}

} // namespace ElementDesigner
