/*
 * Keeps the zoom and scroll position and derives from them where the label stands and how large
 * the window has to be. FitLabel sets the limits before any step, and Place has to run again after
 * each zoom or scroll, as neither touches the layout.
 */
#include "layouteditors/LayoutView.h"

#include "data/CheckedMath.h"
#include "layouteditors/LabelOutline.h"

#include <algorithm>

namespace LayoutEditors {

namespace {

// The control column's share of the screen, pixels.
constexpr double ColumnPixels = 300;
constexpr double DefaultZoom = 0.05;
constexpr double MinimumZoom = 0.01;
// Design geometry, twips.
constexpr double CanvasLeftTwips = 4050;
constexpr double ColumnWidthTwips = 4200;
constexpr double LineSeparatorTwips = 3900;

} // namespace

void LayoutView::FitLabel(float labelWidth, float labelHeight) {
    const double widthFit = (metrics_.screenWidth - ColumnPixels) / labelWidth;
    const double heightFit = design_.fitHeightPixels / labelHeight;
    minZoom = MinimumZoom;
    // The tighter direction wins: a screen of 1300 pixels and a label 10000 wide allow 0.1, so
    // with 0.12 by height the limit is 0.1 and the opening zoom 0.05.
    maxZoom = widthFit < heightFit ? widthFit : heightFit;
    zoom = maxZoom < DefaultZoom ? maxZoom : DefaultZoom;
}

void LayoutView::Place(LabelLayout& l) const {
    l.FrameLeft = static_cast<float>(CanvasLeftTwips / metrics_.twipsPerPixelX);
    // Half the zoomed height is taken off the canvas middle, so an unscrolled label stays centred
    // at every zoom.
    l.FrameTop = static_cast<float>(design_.canvasMiddleTwips / metrics_.twipsPerPixelY -
                                    (l.LabelHeight * zoom / 2 + scroll));
    l.FrameRight = static_cast<float>(l.FrameLeft + l.LabelWidth * zoom);
    l.FrameBottom = static_cast<float>(l.FrameTop + l.LabelHeight * zoom);
    ComputeOutlineGeometry(l, margin, zoom);
}

void LayoutView::Enlarge() {
    Step(ZoomStep);
}

void LayoutView::Reduce() {
    Step(-ZoomStep);
}

// The zoom itself is not clamped; the flags tell the caller whether a further step would fit.
void LayoutView::Step(double by) {
    zoom += by;
    buttons = {zoom + ZoomStep <= maxZoom, zoom - ZoomStep >= minZoom};
}

void LayoutView::ScrollTo(int32_t position) {
    scroll = CheckedMath::To16(position);
}

int32_t LayoutView::WindowWidthTwips(float labelWidth) const {
    return CheckedMath::Round((labelWidth * zoom + 2 * metrics_.frameWidth + metrics_.scrollBarExtent) *
                                  metrics_.twipsPerPixelX +
                              ColumnWidthTwips);
}

int32_t LayoutView::ScrollMaximum(int32_t clientHeight) const {
    return std::max(0,
                    CheckedMath::Round(design_.clientHeightTwips / metrics_.twipsPerPixelY - clientHeight));
}

double LayoutView::LineSeparatorX() const {
    return LineSeparatorTwips / metrics_.twipsPerPixelX;
}

double LayoutView::StripHeight() const {
    return design_.clientHeightTwips / metrics_.twipsPerPixelX;
}

} // namespace LayoutEditors
