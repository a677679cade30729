// Moving components with the mouse: a straight component shifts by whole pixels when it still fits,
// a radial marking turns and moves radially with the mouse, and a text area's frame follows it.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"

#include <cmath>

namespace LayoutEditors {

namespace {

using CheckedMath::Round;

} // namespace

void TagLayoutEditor::MoveComponent(LayoutComponent& comp, float x, float y, bool& moved) {
    const int32_t dx = Round(x - LastX);
    const int32_t dy = Round(y - LastY);
    moved = false;
    if (dx == 0 && dy == 0)
        return;
    const LabelLayout& l = layout;
    const auto L = static_cast<float>(l.FrameLeft + comp.Left * view.zoom + dx);
    const auto T = static_cast<float>(l.FrameTop + comp.Top * view.zoom + dy);
    const auto R = static_cast<float>(l.FrameLeft + comp.Right * view.zoom + dx);
    const auto B = static_cast<float>(l.FrameTop + comp.Bottom * view.zoom + dy);
    int32_t code = AreaFits;
    if (selection.type == "Marking" || selection.type == "Rectangle")
        code = CheckRectangleInArea(layout, view.zoom, L, T, R, B);
    else if (selection.type == "Ellipse")
        code = CheckEllipseInArea(layout, view.zoom, L, T, R, B);
    else if (selection.type == "Separator")
        code = CheckSeparatorInArea(layout, view.zoom, L, T, R, B);
    if (code == AreaFits) {
        comp.Left = Round(comp.Left + dx / view.zoom);
        comp.Top = Round(comp.Top + dy / view.zoom);
        comp.Right = Round(comp.Right + dx / view.zoom);
        comp.Bottom = Round(comp.Bottom + dy / view.zoom);
        if (comp.FrameShape >= 0)
            SyncFrameShape(layout, comp);
        DrawLayout();
        ShowSelectedCoordinates();
        moved = true;
    }
    LastX = x;
    LastY = y;
}

void TagLayoutEditor::DragRadialMarking(LayoutRadialMarking& r, float x, float y) {
    const auto distance = [&](double px, double py) {
        return Round(std::sqrt((px - layout.CenterX) * (px - layout.CenterX) +
                               (py - layout.CenterY) * (py - layout.CenterY)));
    };
    const int32_t oldR = distance(LastX, LastY);
    const int32_t newR = distance(x, y);
    const int32_t oldA = AngleOf(LastX, LastY);
    const int32_t newA = AngleOf(x, y);
    if (newR == oldR && newA == oldA)
        return;
    const int32_t dR = newR - oldR;
    const int32_t dA = newA - oldA;
    if (dR / view.zoom + r.InnerRadius < 100)
        return;
    const int32_t begin = (r.DegreesBegin + dA + 360) % 360;
    const int32_t end = (r.DegreesEnd + dA + 360) % 360;
    const auto inner = static_cast<float>(r.InnerRadius * view.zoom + dR);
    const auto outer = static_cast<float>(r.OuterRadius * view.zoom + dR);
    if (CheckRadialMarking(layout, view.zoom, begin, end, inner, outer) != AreaFits)
        return;
    r.DegreesBegin = begin;
    r.DegreesEnd = end;
    r.InnerRadius = Round(r.InnerRadius + dR / view.zoom);
    r.OuterRadius = Round(r.OuterRadius + dR / view.zoom);
    LastX = x;
    LastY = y;
    DrawLayout();
    ShowSelectedCoordinates();
}

} // namespace LayoutEditors
