/*
 * Chooses a corner for the designer window from the main window's edges, then fits each axis to
 * the screen.
 */
#include "designers/element/DesignerPlacement.h"

#include "shell/ScreenPlace.h"

namespace ElementDesigner {

ScreenPoint OpeningPosition(const ScreenRect& mainWindow, int32_t width, int32_t height,
                            const ScreenRect& screen) {
    const int32_t mainRight = mainWindow.left + mainWindow.width;
    ScreenPoint corner;
    // With 1920 pixels of screen and a main window ending at 1500, a 400 wide designer opens at
    // 1500, a 500 wide one at 1000.
    if (screen.left + screen.width - mainRight >= width) {
        corner = {mainRight, mainWindow.top};
    } else {
        corner = {mainRight - width, mainWindow.top + mainWindow.height - height};
    }
    return {ScreenPlace::Inside(corner.x, width, screen.left, screen.left + screen.width),
            ScreenPlace::Inside(corner.y, height, screen.top, screen.top + screen.height)};
}

} // namespace ElementDesigner
