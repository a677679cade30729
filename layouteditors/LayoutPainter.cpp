/*
 * Turns figures given in fractional canvas coordinates into whole-pixel calls on the surface. The
 * setters only record state and note a change; each figure calls Apply first, which hands colours
 * and width to paint_ when something differs. Whether a closed figure is filled or only outlined
 * is decided in the figure itself.
 */
#include "layouteditors/LayoutPainter.h"

#include <array>
#include <cmath>

namespace LayoutEditors {

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
int32_t Pixel(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

// The bounding box of an ellipse; the far edge is included in the figure.
Gdi::Rect BoundsOf(float cx, float cy, float rx, float ry) {
    return {Pixel(cx - rx), Pixel(cy - ry), Pixel(cx + rx) + 1, Pixel(cy + ry) + 1};
}

// The sine is subtracted because y grows downward: a quarter turn gives the topmost point, cy -
// ry.
Gdi::Point PointAt(float cx, float cy, float rx, float ry, double angle) {
    return {Pixel(cx + rx * std::cos(static_cast<float>(angle))),
            Pixel(cy - ry * std::sin(static_cast<float>(angle)))};
}

} // namespace

void LayoutPainter::SetOutline(Gdi::Color color) {
    changed_ = changed_ || color != outline_;
    outline_ = color;
}

void LayoutPainter::SetFill(Gdi::Color color) {
    changed_ = changed_ || color != fill_;
    fill_ = color;
}

// Leaves changed_ alone, since paint_ is not told of this flag.
void LayoutPainter::SetFillSolid(bool solid) {
    solid_ = solid;
}

void LayoutPainter::SetWidth(int32_t width) {
    changed_ = changed_ || width != width_;
    width_ = width;
}

void LayoutPainter::Apply() {
    if (changed_)
        paint_.Set(outline_, fill_, width_);
    changed_ = false;
}

void LayoutPainter::Line(float x1, float y1, float x2, float y2) {
    Apply();
    const std::array<Gdi::Point, 2> points = {Gdi::Point{Pixel(x1), Pixel(y1)},
                                              Gdi::Point{Pixel(x2), Pixel(y2)}};
    surface_.Polyline(points);
    // Polyline leaves the last pixel out; a line includes both ends.
    const std::array<Gdi::Point, 2> end = {points[1], Gdi::Point{points[1].X + 1, points[1].Y}};
    // For a line from 0 to 5 the first call covers 0 to 4 and this one adds pixel 5; a line of no
    // length still shows one pixel.
    surface_.Polyline(end);
}

void LayoutPainter::Box(float x1, float y1, float x2, float y2) {
    Apply();
    // The corners may come in any order; sorting them makes sure that the + 1 below widens the far
    // side.
    const int32_t l = Pixel(std::fmin(x1, x2)), t = Pixel(std::fmin(y1, y2));
    const int32_t r = Pixel(std::fmax(x1, x2)), b = Pixel(std::fmax(y1, y2));
    if (solid_) {
        surface_.Rectangle(l, t, r + 1, b + 1);
        return;
    }
    // The run goes one pixel past the starting corner, so a box shrunk to a single pixel still
    // leaves a mark.
    const std::array<Gdi::Point, 6> outline = {Gdi::Point{l, t}, {r, t}, {r, b}, {l, b}, {l, t}, {l + 1, t}};
    surface_.Polyline(outline);
}

void LayoutPainter::Ellipse(float cx, float cy, float rx, float ry) {
    Apply();
    const Gdi::Rect box = BoundsOf(cx, cy, rx, ry);
    if (solid_) {
        surface_.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        return;
    }
    const Gdi::Point start = PointAt(cx, cy, rx, ry, 0);
    // The same point as start and end asks for the whole circumference.
    surface_.Arc(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, start.X, start.Y);
}

void LayoutPainter::Arc(float cx, float cy, float rx, float ry, double from, double to) {
    Apply();
    const Gdi::Rect box = BoundsOf(cx, cy, rx, ry);
    const Gdi::Point start = PointAt(cx, cy, rx, ry, from);
    const Gdi::Point end = PointAt(cx, cy, rx, ry, to);
    surface_.Arc(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
}

void LayoutPainter::Sector(float cx, float cy, float rx, float ry, double from, double to) {
    Apply();
    const Gdi::Rect box = BoundsOf(cx, cy, rx, ry);
    const Gdi::Point start = PointAt(cx, cy, rx, ry, from);
    const Gdi::Point end = PointAt(cx, cy, rx, ry, to);
    if (solid_) {
        surface_.Pie(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
        return;
    }
    surface_.Arc(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
    const Gdi::Point centre{Pixel(cx), Pixel(cy)};
    // The extra point one pixel to the right gets the end pixel itself drawn, as in Line.
    const std::array<Gdi::Point, 4> radii = {start, centre, end, Gdi::Point{end.X + 1, end.Y}};
    surface_.Polyline(radii);
}

} // namespace LayoutEditors
