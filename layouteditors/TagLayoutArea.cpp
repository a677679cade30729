/*
 * Tests whether a point or a component drawn, moved or typed on the canvas may stand on the label.
 * The box tests first compare with the rectangle inside the margin and the 1 mm minimum, then with
 * the usable ellipse where the frame type calls for it. Arched labels are split at CenterY: above
 * it the ellipse limits, below it the straight edges do. Canvas y grows downwards, so a smaller y
 * is higher up. The functions read the placed layout and change nothing.
 */
#include "layouteditors/TagLayoutArea.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "layouteditors/TagLayoutHits.h"

#include <algorithm>
#include <cmath>

namespace LayoutEditors {

namespace {

using CheckedMath::Pi;

bool InUsableEllipse(const LabelLayout& layout, float x, float y) {
    const double ex = (x - layout.CenterX) / layout.AreaRadiusX;
    const double ey = (y - layout.CenterY) / layout.AreaRadiusY;
    return ex * ex + ey * ey <= 1;
}

std::optional<int32_t> CheckBoxInAreaRectangle(const LabelLayout& layout, double zoom, float x1, float y1,
                                               float x2, float y2) {
    const LabelLayout& l = layout;
    // Expects ordered corners, x1 left of x2 and y1 above y2, because each is compared with one
    // side of the area. Touching the edge is accepted.
    if (x1 < l.AreaLeft || x2 > l.AreaRight || y1 < l.AreaTop || y2 > l.AreaBottom)
        return AreaOutside;
    // Zoom is pixels per 1/100 mm, so this is 1 mm: 5 pixels at a zoom of 0.05. Both sides must
    // reach it.
    const auto minimum = static_cast<float>(100 * zoom);
    if (std::fabs(x2 - x1) < minimum || std::fabs(y2 - y1) < minimum)
        return AreaTooSmall;
    return std::nullopt;
}

} // namespace

bool CheckPointInArea(const LabelLayout& layout, double x, double y, bool ellipseChosen) {
    const LabelLayout& l = layout;
    const bool inRectangle = Between(l.AreaLeft, x, l.AreaRight) && Between(l.AreaTop, y, l.AreaBottom);
    const double dx = x - l.CenterX;
    const double dy = y - l.CenterY;
    const double rx = l.CenterX - l.AreaLeft;
    const double ry = l.CenterY - l.AreaTop;
    const bool inEllipse = (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1;
    const bool inCircle = std::sqrt(dx * dx + dy * dy) <= rx;
    if (ellipseChosen || l.FrameType == FrameTypes::Rectangle)
        return inRectangle;
    if (l.FrameType == FrameTypes::Ellipse)
        return l.LabelWidth == l.LabelHeight ? inCircle : inEllipse;
    if (l.FrameType == FrameTypes::Arched) {
        // A 300 by 100 label gives 150 > 100: it is wider than a half circle, so the ellipse is
        // used for the whole height. Narrower ones have a circular top, and from the centre down
        // straight sides.
        if (l.LabelWidth / 2 > l.LabelHeight)
            return y <= l.AreaBottom && inEllipse;
        if (y >= l.CenterY)
            return Between(l.AreaLeft, x, l.AreaRight) && y <= l.AreaBottom;
        return inCircle;
    }
    return inRectangle;
}

int32_t CheckRectangleInArea(const LabelLayout& layout, double zoom, float x1, float y1, float x2, float y2) {
    if (const std::optional<int32_t> refused = CheckBoxInAreaRectangle(layout, zoom, x1, y1, x2, y2))
        return *refused;
    const LabelLayout& l = layout;
    // An ellipse bulges outwards everywhere, so a rectangle whose four corners are inside it lies
    // inside entirely. On an arched label a rectangle reaching below the centre needs just its
    // upper corners tested.
    const bool top = InUsableEllipse(layout, x1, y1) && InUsableEllipse(layout, x2, y1);
    const bool all = top && InUsableEllipse(layout, x1, y2) && InUsableEllipse(layout, x2, y2);
    if (l.FrameType == FrameTypes::Ellipse)
        return all ? AreaFits : AreaOutside;
    if (l.FrameType == FrameTypes::Arched) {
        if (y2 < l.CenterY)
            return all ? AreaFits : AreaOutside;
        if (y1 < l.CenterY)
            return top ? AreaFits : AreaOutside;
    }
    return AreaFits;
}

int32_t CheckEllipseInArea(const LabelLayout& layout, double zoom, float x1, float y1, float x2, float y2) {
    if (const std::optional<int32_t> refused = CheckBoxInAreaRectangle(layout, zoom, x1, y1, x2, y2))
        return *refused;
    const LabelLayout& l = layout;
    if (l.FrameType != FrameTypes::Ellipse && l.FrameType != FrameTypes::Arched)
        return AreaFits;
    const double xc = (x1 + x2) / 2.0;
    const double yc = (y1 + y2) / 2.0;
    const double rx = l.AreaRadiusX;
    const double ry = l.AreaRadiusY;
    // Half the width of the usable ellipse at the height of the drawn ellipse's centre; hy is half
    // its height at that centre's x. With both radii 100 and a centre 60 off vertically, hx is
    // sqrt(10000 - 3600) = 80. The max keeps the root defined when the centre lies beyond the
    // radius, giving 0.
    const double hx =
        std::sqrt(std::max(0.0, rx * rx - rx * rx * (l.CenterY - yc) * (l.CenterY - yc) / (ry * ry)));
    const double hy =
        std::sqrt(std::max(0.0, ry * ry - ry * ry * (l.CenterX - xc) * (l.CenterX - xc) / (rx * rx)));
    const bool sides = l.CenterX - hx <= x1 && l.CenterX + hx >= x2;
    const bool topFits = l.CenterY - hy <= y1;
    const bool bottomFits = l.CenterY + hy >= y2;
    if (l.FrameType == FrameTypes::Arched) {
        if (y1 >= l.CenterY)
            return AreaFits;
        if (y2 >= l.CenterY)
            return sides && topFits ? AreaFits : AreaOutside;
    }
    return sides && topFits && bottomFits ? AreaFits : AreaOutside;
}

int32_t CheckSeparatorInArea(const LabelLayout& layout, double zoom, float x1, float y1, float x2, float y2) {
    const LabelLayout& l = layout;
    const auto inArea = [&](float x, float y) {
        return Between(l.AreaLeft, x, l.AreaRight) && Between(l.AreaTop, y, l.AreaBottom);
    };
    if (!inArea(x1, y1) || !inArea(x2, y2))
        return AreaOutside;
    const auto minimum = static_cast<float>(100 * zoom);
    // Refused when both extents are short, not one as for boxes: a level or upright line has no
    // extent in one direction. Its ends may come in either order.
    if (std::fabs(x2 - x1) < minimum && std::fabs(y2 - y1) < minimum)
        return AreaTooSmall;
    if (l.FrameType == FrameTypes::Ellipse)
        return InUsableEllipse(layout, x1, y1) && InUsableEllipse(layout, x2, y2) ? AreaFits : AreaOutside;
    if (l.FrameType == FrameTypes::Arched) {
        const bool first = y1 >= l.CenterY || InUsableEllipse(layout, x1, y1);
        const bool second = y2 >= l.CenterY || InUsableEllipse(layout, x2, y2);
        return first && second ? AreaFits : AreaOutside;
    }
    return AreaFits;
}

int32_t CheckRadialMarking(const LabelLayout& layout, double zoom, int32_t begin, int32_t end, float inner,
                           float outer) {
    const LabelLayout& l = layout;
    if (begin < 0 || begin > 360 || end < 0 || end > 360)
        return AreaBadAngle;
    // A span passing 0 degrees wraps: 350 to 20 gives 20 + 360 - 350 = 30. Equal angles give 0 and
    // are too small, while 0 to 360 is the full ring.
    const int32_t span = begin <= end ? end - begin : end + 360 - begin;
    const auto minimum = static_cast<float>(100 * zoom);
    if (span < 10 || outer - inner < minimum)
        return AreaTooSmall;
    if (inner < minimum)
        return AreaInnerTooSmall;
    if (l.FrameType == FrameTypes::Ellipse)
        return outer > l.AreaRadiusX ? AreaOutside : AreaFits;
    // Heights at the two end angles are CenterY minus radius times sine, so angles above 180 land
    // below the centre. A half-circle label measures them at the inner radius, other labels at
    // least as wide as high at the outer one.
    const double sb = std::sin(begin * Pi / 180);
    const double se = std::sin(end * Pi / 180);
    const auto sidesFit = [&](double radius) {
        return l.CenterY - radius * sb <= l.AreaBottom && l.CenterY - radius * se <= l.AreaBottom &&
               outer <= l.AreaRadiusX;
    };
    if (l.LabelWidth / 2 == l.LabelHeight)
        return sidesFit(inner) ? AreaFits : AreaOutside;
    if (l.LabelHeight <= l.LabelWidth)
        return sidesFit(outer) ? AreaFits : AreaOutside;
    // On a label higher than wide, a sector that wraps or starts in the upper half is limited by
    // the radius alone. One lying wholly below the centre must clear the bottom, and its begin and
    // end angles the left and right sides.
    if (begin > end || begin <= 180)
        return outer <= l.AreaRadiusX ? AreaFits : AreaOutside;
    const bool fits = l.CenterY + outer <= l.AreaBottom &&
                      l.CenterX + outer * std::cos(begin * Pi / 180) >= l.AreaLeft &&
                      l.CenterX + outer * std::cos(end * Pi / 180) <= l.AreaRight;
    return fits ? AreaFits : AreaOutside;
}

} // namespace LayoutEditors
