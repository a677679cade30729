/*
 * Decides by plain geometry whether a drilling, or the point where one is started, lies within a
 * label's outline less its margin. Each check first turns the layout into an Inner. The rectangle
 * and round checks then share CheckInnerRectangle and return its refusal at once, so their curve
 * tests see only drillings that are large enough and within the inner rectangle. The frame type
 * picks the curve test, and a frame without a curve keeps the rectangle's verdict. Nothing is
 * stored between calls.
 */
#include "layouteditors/DrillingArea.h"

#include "data/FrameTypes.h"

#include <cmath>

namespace LayoutEditors {

namespace {

constexpr double OneMillimetre = 100;

// The inner outline in label units: the centre and the half axes of the inner ellipse.
struct Inner {
    double m, W, H, cx, cy, a, b;
    bool InEllipse(double x, double y) const {
        return (x - cx) * (x - cx) / (a * a) + (y - cy) * (y - cy) / (b * b) <= 1;
    }
};

// On an arched label the ellipse's centre sits where the arch meets the straight sides. With
// margin 100, a label 4000 by 6000 gets cy 2000 and a = b = 1900, a circle; one 4000 by 1500 is
// too low for that, so cy is 1500, a 1900 and b 1400.
Inner InnerOf(const LabelLayout& l, int32_t margin) {
    Inner i{};
    i.m = margin;
    i.W = l.LabelWidth;
    i.H = l.LabelHeight;
    i.cx = i.W / 2;
    if (l.FrameType == FrameTypes::Arched)
        i.cy = i.W / 2 > i.H ? i.H : i.W / 2;
    else
        i.cy = i.H / 2;
    i.a = i.cx - i.m;
    i.b = i.cy - i.m;
    return i;
}

// Steps 1 and 2 of both checks: outside the inner rectangle, or under 1 mm either way.
int32_t CheckInnerRectangle(const Inner& i, double left, double top, double right, double bottom) {
    if (left < i.m || right > i.W - i.m || top < i.m || bottom > i.H - i.m)
        return OutsideOutline;
    // The float cast absorbs tiny rounding errors of the double subtraction: 99.9999999 becomes
    // 100 and passes.
    if (static_cast<float>(right - left) < OneMillimetre || static_cast<float>(bottom - top) < OneMillimetre)
        return UnderOneMillimetre;
    return FitsOutline;
}

} // namespace

int32_t CheckRectangleInOutline(const LabelLayout& layout, int32_t margin, double left, double top,
                                double right, double bottom) {
    const Inner i = InnerOf(layout, margin);
    if (const int32_t r = CheckInnerRectangle(i, left, top, right, bottom); r != FitsOutline)
        return r;
    // An ellipse is convex, so a rectangle lies inside it when its corners do.
    const auto corners = [&](bool lower) {
        bool inside = i.InEllipse(left, top) && i.InEllipse(right, top);
        if (lower)
            inside = inside && i.InEllipse(left, bottom) && i.InEllipse(right, bottom);
        return inside ? FitsOutline : OutsideOutline;
    };
    if (layout.FrameType == FrameTypes::Ellipse)
        return corners(true);
    if (layout.FrameType == FrameTypes::Arched) {
        // y grows downwards, so this drilling lies wholly in the arch. One that crosses cy needs
        // only its top corners tested, as straight sides bound the rest; one starting at cy or
        // lower has passed already.
        if (bottom < i.cy)
            return corners(true);
        if (top < i.cy)
            return corners(false);
    }
    return FitsOutline;
}

int32_t CheckRoundInOutline(const LabelLayout& layout, int32_t margin, double left, double top, double right,
                            double bottom) {
    const Inner i = InnerOf(layout, margin);
    if (const int32_t r = CheckInnerRectangle(i, left, top, right, bottom); r != FitsOutline)
        return r;
    // Measures the outline through the drilling's middle: hx is its half width at height ym, hy
    // its half height at xm. With a = b = 1900 and ym 1140 above the centre, hx is 1520.
    const double xm = (left + right) / 2, ym = (top + bottom) / 2;
    // Beyond the inner ellipse's extent the half width is none: only a point would fit there.
    const double hx =
        std::sqrt(std::fmax(0.0, i.a * i.a - i.a * i.a * (i.cy - ym) * (i.cy - ym) / (i.b * i.b)));
    const double hy =
        std::sqrt(std::fmax(0.0, i.b * i.b - i.b * i.b * (i.cx - xm) * (i.cx - xm) / (i.a * i.a)));
    const auto sides = [&](bool lower) {
        const bool inside =
            i.cx - hx <= left && right <= i.cx + hx && i.cy - hy <= top && (!lower || bottom <= i.cy + hy);
        return inside ? FitsOutline : OutsideOutline;
    };
    if (layout.FrameType == FrameTypes::Ellipse)
        return sides(true);
    if (layout.FrameType == FrameTypes::Arched) {
        if (bottom < i.cy)
            return sides(true);
        if (top < i.cy)
            return sides(false);
    }
    return FitsOutline;
}

bool IsPointInOutline(const LabelLayout& layout, int32_t margin, double u, double v, bool rectangularChosen) {
    const Inner i = InnerOf(layout, margin);
    const bool inRectangle = i.m <= u && u <= i.W - i.m && i.m <= v && v <= i.H - i.m;
    if (!rectangularChosen)
        return inRectangle;
    switch (layout.FrameType) {
    case FrameTypes::Rectangle:
        return inRectangle;
    case FrameTypes::Ellipse:
        return i.InEllipse(u, v);
    case FrameTypes::Arched:
        // Here the centre lies on the label's bottom edge, so the ellipse alone would let v run
        // into the bottom margin.
        if (i.W / 2 > i.H)
            return v <= i.H - i.m && i.InEllipse(u, v);
        if (v >= i.cy)
            return i.m <= u && u <= i.W - i.m && v <= i.H - i.m;
        // Above cy on this taller label a equals b, so the distance to the centre is enough.
        return std::hypot(u - i.cx, v - i.cy) <= i.a;
    default:
        return false;
    }
}

} // namespace LayoutEditors
