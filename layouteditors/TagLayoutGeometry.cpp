// The layout editor's geometry: canvas and layout units, the angle of a point around the outline's
// centre, the usable area, the acceptance tests of new and moved components, selecting what the
// hit test finds and the outline of the component being drawn.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "layouteditors/LayoutPainter.h"
#include "layouteditors/TagLayoutHits.h"

#include <algorithm>
#include <cmath>

namespace LayoutEditors {

namespace {

using CheckedMath::Pi;

using CheckedMath::Round;

} // namespace

int32_t TagLayoutEditor::ToLayoutX(double x) const {
    return Round(view.LayoutX(layout, x));
}

int32_t TagLayoutEditor::ToLayoutY(double y) const {
    return Round(view.LayoutY(layout, y));
}

int32_t TagLayoutEditor::ToLayoutLength(double length) const {
    return Round(length / view.zoom);
}

int32_t TagLayoutEditor::AngleOf(double x, double y) const {
    const double dx = x - layout.CenterX;
    const double dy = y - layout.CenterY;
    if (dy < 0)
        return Round(std::atan(dx / dy) * 180 / Pi + 90);
    if (dy > 0)
        return Round(std::atan(dx / dy) * 180 / Pi + 270);
    return dx < 0 ? 180 : 0;
}

bool TagLayoutEditor::InUsableEllipse(float x, float y) const {
    const double ex = (x - layout.CenterX) / layout.AreaRadiusX;
    const double ey = (y - layout.CenterY) / layout.AreaRadiusY;
    return ex * ex + ey * ey <= 1;
}

bool TagLayoutEditor::CheckPointInArea(double x, double y) const {
    const LabelLayout& l = layout;
    const bool inRectangle = Between(l.AreaLeft, x, l.AreaRight) && Between(l.AreaTop, y, l.AreaBottom);
    const double dx = x - l.CenterX;
    const double dy = y - l.CenterY;
    const double rx = l.CenterX - l.AreaLeft;
    const double ry = l.CenterY - l.AreaTop;
    const bool inEllipse = (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1;
    const bool inCircle = std::sqrt(dx * dx + dy * dy) <= rx;
    if (choice == ComponentChoice::Ellipse || l.FrameType == FrameTypes::Rectangle)
        return inRectangle;
    if (l.FrameType == FrameTypes::Ellipse)
        return l.LabelWidth == l.LabelHeight ? inCircle : inEllipse;
    if (l.FrameType == FrameTypes::Arched) {
        if (l.LabelWidth / 2 > l.LabelHeight)
            return y <= l.AreaBottom && inEllipse;
        if (y >= l.CenterY)
            return Between(l.AreaLeft, x, l.AreaRight) && y <= l.AreaBottom;
        return inCircle;
    }
    return inRectangle;
}

std::optional<int32_t> TagLayoutEditor::CheckBoxInAreaRectangle(float x1, float y1, float x2,
                                                                float y2) const {
    const LabelLayout& l = layout;
    if (x1 < l.AreaLeft || x2 > l.AreaRight || y1 < l.AreaTop || y2 > l.AreaBottom)
        return AreaOutside;
    const auto minimum = static_cast<float>(100 * view.zoom);
    if (std::fabs(x2 - x1) < minimum || std::fabs(y2 - y1) < minimum)
        return AreaTooSmall;
    return std::nullopt;
}

int32_t TagLayoutEditor::CheckRectangleInArea(float x1, float y1, float x2, float y2) const {
    if (const std::optional<int32_t> refused = CheckBoxInAreaRectangle(x1, y1, x2, y2))
        return *refused;
    const LabelLayout& l = layout;
    const bool top = InUsableEllipse(x1, y1) && InUsableEllipse(x2, y1);
    const bool all = top && InUsableEllipse(x1, y2) && InUsableEllipse(x2, y2);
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

int32_t TagLayoutEditor::CheckEllipseInArea(float x1, float y1, float x2, float y2) const {
    if (const std::optional<int32_t> refused = CheckBoxInAreaRectangle(x1, y1, x2, y2))
        return *refused;
    const LabelLayout& l = layout;
    if (l.FrameType != FrameTypes::Ellipse && l.FrameType != FrameTypes::Arched)
        return AreaFits;
    const double xc = (x1 + x2) / 2.0;
    const double yc = (y1 + y2) / 2.0;
    const double rx = l.AreaRadiusX;
    const double ry = l.AreaRadiusY;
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

int32_t TagLayoutEditor::CheckSeparatorInArea(float x1, float y1, float x2, float y2) const {
    const LabelLayout& l = layout;
    const auto inArea = [&](float x, float y) {
        return Between(l.AreaLeft, x, l.AreaRight) && Between(l.AreaTop, y, l.AreaBottom);
    };
    if (!inArea(x1, y1) || !inArea(x2, y2))
        return AreaOutside;
    const auto minimum = static_cast<float>(100 * view.zoom);
    if (std::fabs(x2 - x1) < minimum && std::fabs(y2 - y1) < minimum)
        return AreaTooSmall;
    if (l.FrameType == FrameTypes::Ellipse)
        return InUsableEllipse(x1, y1) && InUsableEllipse(x2, y2) ? AreaFits : AreaOutside;
    if (l.FrameType == FrameTypes::Arched) {
        const bool first = y1 >= l.CenterY || InUsableEllipse(x1, y1);
        const bool second = y2 >= l.CenterY || InUsableEllipse(x2, y2);
        return first && second ? AreaFits : AreaOutside;
    }
    return AreaFits;
}

int32_t TagLayoutEditor::CheckRadialMarking(int32_t begin, int32_t end, float inner, float outer) const {
    const LabelLayout& l = layout;
    if (begin < 0 || begin > 360 || end < 0 || end > 360)
        return AreaBadAngle;
    const int32_t span = begin <= end ? end - begin : end + 360 - begin;
    const auto minimum = static_cast<float>(100 * view.zoom);
    if (span < 10 || outer - inner < minimum)
        return AreaTooSmall;
    if (inner < minimum)
        return AreaInnerTooSmall;
    if (l.FrameType == FrameTypes::Ellipse)
        return outer > l.AreaRadiusX ? AreaOutside : AreaFits;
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
    if (begin > end || begin <= 180)
        return outer <= l.AreaRadiusX ? AreaFits : AreaOutside;
    const bool fits = l.CenterY + outer <= l.AreaBottom &&
                      l.CenterX + outer * std::cos(begin * Pi / 180) >= l.AreaLeft &&
                      l.CenterX + outer * std::cos(end * Pi / 180) <= l.AreaRight;
    return fits ? AreaFits : AreaOutside;
}

void TagLayoutEditor::SelectComponentAt(float x, float y) {
    host_.SetMeasureItemsVisible(false);
    const std::optional<ComponentHit> hit = ComponentAt(layout, view, x, y);
    if (!hit)
        return;
    *hit->selected = FlagTrue;
    if (selection.type.empty()) {
        selection.type = hit->type;
        selection.index = static_cast<int32_t>(hit->index);
        if (hit->measurable)
            ShowMeasureItems();
    } else {
        selection.type = "*";
        selection.index = -1;
    }
}

void TagLayoutEditor::DrawRubberBand(float x, float y) {
    if (x == PressX && y == PressY)
        return;
    DrawLayout();
    LayoutPainter p(host_.Canvas());
    p.SetWidth(1);
    p.SetFillSolid(false);
    p.SetOutline(0);
    const LabelLayout& l = layout;
    if (choice == ComponentChoice::RadialMarking) {
        const float r = static_cast<float>(std::hypot(x - l.CenterX, y - l.CenterY));
        if (r == PressRadius) {
            host_.CanvasChanged();
            return;
        }
        PendingInnerRadius = std::min(r, PressRadius);
        PendingOuterRadius = std::max(r, PressRadius);
        PendingDegreesBegin = AngleOf(x, y);
        if (PendingDegreesBegin != PendingDegreesEnd) {
            const double pressAngle = PendingDegreesEnd * Pi / 180;
            const double angle = PendingDegreesBegin * Pi / 180;
            const auto ray = [&](double a, double from, double to) {
                p.Line(static_cast<float>(l.CenterX + from * std::cos(a)),
                       static_cast<float>(l.CenterY - from * std::sin(a)),
                       static_cast<float>(l.CenterX + to * std::cos(a)),
                       static_cast<float>(l.CenterY - to * std::sin(a)));
            };
            const bool inward = r < PressRadius;
            ray(pressAngle, inward ? PendingInnerRadius : PendingOuterRadius, PressRadius);
            ray(angle, inward ? PendingOuterRadius : PendingInnerRadius, r);
            p.Arc(l.CenterX, l.CenterY, PendingInnerRadius, PendingInnerRadius, angle, pressAngle);
            p.Arc(l.CenterX, l.CenterY, PendingOuterRadius, PendingOuterRadius, angle, pressAngle);
        }
    } else if (choice == ComponentChoice::Separator) {
        PendingLeft = PressX;
        PendingTop = PressY;
        PendingRight = x;
        PendingBottom = y;
        p.Line(PressX, PressY, x, y);
    } else {
        PendingLeft = std::min(PressX, x);
        PendingTop = std::min(PressY, y);
        PendingRight = std::max(PressX, x);
        PendingBottom = std::max(PressY, y);
        if (choice == ComponentChoice::Ellipse)
            p.Ellipse((PendingLeft + PendingRight) / 2, (PendingTop + PendingBottom) / 2,
                      (PendingRight - PendingLeft) / 2, (PendingBottom - PendingTop) / 2);
        else
            p.Box(PendingLeft, PendingTop, PendingRight, PendingBottom);
    }
    host_.CanvasChanged();
    ShowRubberBandCoordinates();
}

} // namespace LayoutEditors
