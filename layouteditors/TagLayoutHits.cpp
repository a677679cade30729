/*
 * Finds the topmost component under a canvas point by trying the kinds in a fixed order and each
 * kind's list from its end. The point is turned into layout units for separators, text areas and
 * shapes, while radial markings get the raw pixels because the layout's centre is in canvas
 * pixels. The result carries a pointer to the component's Selected flag inside the layout, so it
 * must be used before the arrays change.
 */
#include "layouteditors/TagLayoutHits.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"

#include <algorithm>
#include <cmath>

namespace LayoutEditors {

namespace {

using CheckedMath::Pi;
using CheckedMath::Round;

// Orders the ends from left to right, then tests steep, flat and slanted lines differently. The
// tolerance is 5 pixels in layout units, 50 at zoom 0.1. Slanted lines use a ratio of slopes
// instead of that tolerance.
bool HitSeparator(const LayoutComponent& s, int32_t px, int32_t py, double zoom) {
    const int32_t tol = Round(5 / zoom);
    const bool firstIsLeft = s.Right > s.Left;
    const double xa = firstIsLeft ? s.Left : s.Right;
    const double ya = firstIsLeft ? s.Top : s.Bottom;
    const double xb = firstIsLeft ? s.Right : s.Left;
    const double yb = firstIsLeft ? s.Bottom : s.Top;
    const double yLow = std::min(ya, yb);
    const double yHigh = std::max(ya, yb);
    // A line this steep has a box too narrow to hit and may have no slope at all, so the box is
    // widened sideways.
    if (std::fabs(xb - xa) < tol)
        return Between(xa - tol, px, xb + tol) && Between(yLow, py, yHigh);
    if (std::fabs(yb - ya) < tol)
        return Between(xa, px, xb) && Between(yLow - tol, py, yHigh + tol);
    // Being strictly inside the box also keeps the divisors below from being zero.
    if (!(xa < px && px < xb && yLow < py && py < yHigh))
        return false;
    const double slope = std::fabs((yb - ya) / (xb - xa));
    // Compares the slope from the point to one end with the line's own. For a line from 0, 0 to
    // 100, 100 the point 50, 45 gives 55 / 50 = 1.1, a hit; 50, 65 gives 0.7, a miss.
    const double toPoint = yb < ya ? std::fabs((py - ya) / (px - xa)) : std::fabs((yb - py) / (xb - px));
    const double ratio = toPoint / slope;
    return 0.8 < ratio && ratio < 1.2;
}

bool HitRadialMarking(const LabelLayout& layout, const LayoutRadialMarking& r, float x, float y,
                      double zoom) {
    const int32_t dx = Round((x - layout.CenterX) / zoom);
    const int32_t dy = Round((y - layout.CenterY) / zoom);
    // The squares are taken as doubles, since they could exceed 32 bits.
    const int32_t distance = Round(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    int32_t angle = 0;
    if (dy < 0)
        angle = Round(std::atan(static_cast<double>(dx) / dy) * 180 / Pi + 90);
    else if (dy > 0)
        angle = Round(std::atan(static_cast<double>(dx) / dy) * 180 / Pi + 270);
    else
        angle = dx < 0 ? 180 : 0;
    if (!(r.InnerRadius < distance && distance < r.OuterRadius))
        return false;
    // Begin above end means the segment crosses 0 degrees: from 350 to 20, angles 355 and 10 hit
    // and 180 does not.
    if (r.DegreesBegin <= r.DegreesEnd)
        return r.DegreesBegin < angle && angle < r.DegreesEnd;
    return (r.DegreesBegin < angle && angle <= 360) || (0 <= angle && angle < r.DegreesEnd);
}

} // namespace

std::optional<ComponentHit> ComponentAt(LabelLayout& layout, const LayoutView& view, float x, float y) {
    const int32_t px = Round(view.LayoutX(layout, x));
    const int32_t py = Round(view.LayoutY(layout, y));
    const auto inside = [&](const LayoutComponent& c) {
        return c.Left <= px && px <= c.Right && c.Top <= py && py <= c.Bottom;
    };
    if (layout.HasSeparators != FlagFalse)
        for (size_t i = layout.Separators.size(); i-- > 0;)
            if (HitSeparator(layout.Separators[i], px, py, view.zoom))
                return ComponentHit{&layout.Separators[i].Selected, "Separator", i, true};
    if (layout.HasMarkings != FlagFalse)
        for (size_t i = layout.Markings.size(); i-- > 0;)
            if (inside(layout.Markings[i]))
                return ComponentHit{&layout.Markings[i].Selected, "Marking", i, true};
    if (layout.HasRadialMarkings != FlagFalse)
        for (size_t i = layout.RadialMarkings.size(); i-- > 0;) {
            LayoutRadialMarking& r = layout.RadialMarkings[i];
            if (HitRadialMarking(layout, r, x, y, view.zoom))
                return ComponentHit{&r.Selected, "RadialMarking", i, r.DegreesBegin <= r.DegreesEnd};
        }
    // Both shapes are tested by their bounding box, so the corner outside an ellipse's curve
    // counts as a hit too.
    if (layout.HasShapes != FlagFalse)
        for (size_t i = layout.Shapes.size(); i-- > 0;)
            if (inside(layout.Shapes[i]))
                return ComponentHit{
                    &layout.Shapes[i].Selected,
                    layout.Shapes[i].FrameType == FrameTypes::Ellipse ? "Ellipse" : "Rectangle", i, false};
    return std::nullopt;
}

} // namespace LayoutEditors
