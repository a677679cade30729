#pragma once
// The shared state of the marking view: the transform from model micrometres to the surface's pixels
// that the redraw rebuilds from the current base plate, the selection rectangle, what the selection
// has in common, the visible area and the scroll bars, and the last picture layout; each line says
// who writes it (readers are many). The transform's functions follow below.
//
// The selection counts, range and label name, EndlessScroll (model/ProjectState.h),
// HighlightDragActive, ZoomMode, Orientation, DefaultZoom and MaxZoom (shell/ProgramGlobals.h) live
// below the view and are read from there.

#include "data/CheckedMath.h"
#include "view/ImagesLayout.h"

#include <cstdint>
#include <string>

// Pixels per micrometre of the picture being drawn: the current base plate's zoom.
// Written by Win32Api::SetViewState (Win32ApiView.cpp); the designer canvas's CanvasZoomScope
// (Win32ApiDesignCanvas.cpp) sets it for one drawing and restores it.
extern float ViewZoom;
// floor(ViewZoom / DefaultZoom), at least 1: the width of the outlines that thicken as the user zooms.
// Written by SetViewState, ShowSheetOutput and ShowEndlessOutput.
extern int32_t ZoomLevel;
// Micrometres added to every model coordinate before it is scaled: the scroll position and the
// drawing area's origin. Written by SetViewState, ShiftForEndlessWeb and ShowDesignBasePlate.
extern int32_t ViewOffsetX;
extern int32_t ViewOffsetY;

// The selection rectangle being dragged, in model micrometres, X1 <= X2 and Y1 <= Y2.
struct HighlightRectangle {
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
};
// Written by the main window's mouse handlers (mainwindow/SurfaceMouse.cpp: LeftPress, SurfaceMouseMove).
extern HighlightRectangle HighlightRect;

// The input and the result of the last picture layout. Written by Images::SetLayoutArea
// (ImagesLayout.cpp) and the layout it runs.
extern PictureLayoutRecord PictureLayout;

namespace Highlighting {

// What the selected markings have in common, and the anchor of the range selections. Written by
// Highlighting.cpp (HighlightEntry, ClearDescription, ResetToStartState); SelectionEditable also by
// SelectInGroup (HighlightingRanges.cpp) and the main window's typing (mainwindow/SurfaceTyping.cpp),
// AnchorMarking also by the endless count (mainwindow/EndlessCount.cpp).
// The selected markings form one group that texts can be inserted into.
extern bool SelectionInsertable;
// Insertable, and at least one selected marking holds text.
extern bool SelectionEditable;
// One marking on a tag-like label (the tag layout editor applies).
extern bool SelectionOnTags;
// One marking on a strip.
extern bool SelectionOnStrip;
// Insertable, linear, and a selected marking carries a picture.
extern bool SelectionHasPicture;
// The element of the marking added last, and its place: the anchor of the range selections.
extern std::string SelectedElementName;
extern int32_t AnchorBasePlate;
extern int32_t AnchorSegment;
extern int32_t AnchorLabel;
extern int32_t AnchorMarking;

} // namespace Highlighting

namespace Visu {

// True while the view itself sets the scroll bars' values: the window's scroll-bar change handlers
// then do nothing. Written by the view's ScrollEventsSuppressed guard (VisuZoom.cpp) and
// frmQuillenstrand::MouseWheelTurned.
extern bool SuppressScrollEvents;
// The drawing area's size in micrometres at the current zoom. Written by SetVisibleArea (VisuZoom.cpp).
extern int32_t VisibleWidth;
extern int32_t VisibleHeight;
// The bar values last taken over into the view. Written by VisuZoom.cpp: RefreshScrollBars, the
// scroll handlers, the mouse wheel and ShowCurrentItem.
extern int32_t LastScrollH;
extern int32_t LastScrollV;
// The global screen position of the client origin the surface's pixels count from. Written by
// GetWindowOrigin (VisuZoom.cpp).
extern int32_t WindowOriginX;
extern int32_t WindowOriginY;

class ViewHost;
// The main window's part the view draws on and moves (ViewHost.h); nullptr without one. Set by
// InstallHost: the main window once its surface exists, tests with a fake.
extern ViewHost* InstalledHost;

} // namespace Visu

// The fixed margin, in micrometres, around the endless web on the screen and on the designer canvas.
inline constexpr int32_t kEndlessMargin = 5000;

namespace Win32Api {

// The pixel of a model coordinate: round(ViewZoom * (x + ViewOffsetX)), the sum in 32 bits, the
// product in double, a half to the even neighbour. An overflow throws AppError(ErrOverflow). Inline:
// a redraw maps every corner of every tag.
inline int32_t PixelX(int32_t x) {
    return CheckedMath::Round(static_cast<double>(ViewZoom) * CheckedMath::Add(x, ViewOffsetX));
}
inline int32_t PixelY(int32_t y) {
    return CheckedMath::Round(static_cast<double>(ViewZoom) * CheckedMath::Add(y, ViewOffsetY));
}
// The same for a position with a fractional part (half a drilling's height added unrounded).
inline int32_t PixelX(double x) {
    return CheckedMath::Round(static_cast<double>(ViewZoom) * (x + ViewOffsetX));
}
inline int32_t PixelY(double y) {
    return CheckedMath::Round(static_cast<double>(ViewZoom) * (y + ViewOffsetY));
}
// A length scaled without an offset: round(ViewZoom * length).
inline int32_t Pixels(double length) {
    return CheckedMath::Round(static_cast<double>(ViewZoom) * length);
}
// The same unrounded, for a size a fraction of a pixel counts in (a small text's em and width).
inline double ExactPixels(double length) {
    return static_cast<double>(ViewZoom) * length;
}

// The model point under a pixel of the window's client area, with the current base plate's zoom and
// scroll offsets: round((px - ViewLeft) / Zoom - ViewX), likewise y.
int32_t ModelX(int32_t px, int32_t viewLeft, float zoom, int32_t viewX);
int32_t ModelY(int32_t py, int32_t viewTop, float zoom, int32_t viewY);

} // namespace Win32Api
