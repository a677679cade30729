#pragma once
// The state of the marking view that the redraw rebuilds from the current base plate, and the
// transform from model micrometres to the surface's pixels.
//
// EndlessScroll (model/ProjectState.h), HighlightDragActive, ZoomMode, Orientation, DefaultZoom and
// MaxZoom (shell/ProgramGlobals.h) live below the view and are read from there.

#include <cstdint>

// Pixels per micrometre of the picture being drawn: the current base plate's zoom.
extern float ViewZoom;
// floor(ViewZoom / DefaultZoom), at least 1: the width of the outlines that thicken as the user zooms.
extern int32_t ZoomLevel;
// Micrometres added to every model coordinate before it is scaled: the scroll position and the
// drawing area's origin.
extern int32_t ViewOffsetX;
extern int32_t ViewOffsetY;

// The selection rectangle being dragged, in model micrometres, X1 <= X2 and Y1 <= Y2.
struct HighlightRectangle {
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
};
extern HighlightRectangle HighlightRect;

// The fixed margin, in micrometres, around the endless web on the screen and on the designer canvas.
inline constexpr int32_t kEndlessMargin = 5000;

namespace Win32Api {

// The pixel of a model coordinate: round(ViewZoom * (x + ViewOffsetX)), the sum in 32 bits, the
// product in double, a half to the even neighbour. An overflow throws AppError(ErrOverflow).
int32_t PixelX(int32_t x);
int32_t PixelY(int32_t y);
// The same for a position with a fractional part (half a drilling's height added unrounded).
int32_t PixelX(double x);
int32_t PixelY(double y);
// A length scaled without an offset: round(ViewZoom * length).
int32_t Pixels(double length);

// The model point under a pixel of the window's client area, with the current base plate's zoom and
// scroll offsets: round((px - ViewLeft) / Zoom - ViewX), likewise y.
int32_t ModelX(int32_t px, int32_t viewLeft, float zoom, int32_t viewX);
int32_t ModelY(int32_t py, int32_t viewTop, float zoom, int32_t viewY);

} // namespace Win32Api
