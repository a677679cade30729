// Moving components with the mouse: a straight component shifts by the shared drag when it still fits,
// a radial marking turns and moves radially with the mouse, and a text area's frame follows it.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"

#include <cmath>

namespace LayoutEditors {

namespace {

using CheckedMath::Round;

} // namespace

// Hands the shared drag a test for a proposed pixel step, so the component moves only where its
// kind's own area check accepts it. Returns false, without a redraw, when it did not move.
bool TagLayoutEditor::MoveComponent(LayoutComponent& comp, float x, float y) {
    const LabelLayout& l = layout;
    const auto fits = [&](PixelStep step) {
        // Layout units times zoom plus the frame's corner give canvas pixels, to which the step is
        // added.
        const auto L = static_cast<float>(l.FrameLeft + comp.Left * view.zoom + step.dx);
        const auto T = static_cast<float>(l.FrameTop + comp.Top * view.zoom + step.dy);
        const auto R = static_cast<float>(l.FrameLeft + comp.Right * view.zoom + step.dx);
        const auto B = static_cast<float>(l.FrameTop + comp.Bottom * view.zoom + step.dy);
        if (selection.type == "Marking" || selection.type == "Rectangle")
            return CheckRectangleInArea(layout, view.zoom, L, T, R, B) == AreaFits;
        if (selection.type == "Ellipse")
            return CheckEllipseInArea(layout, view.zoom, L, T, R, B) == AreaFits;
        if (selection.type == "Separator")
            return CheckSeparatorInArea(layout, view.zoom, L, T, R, B) == AreaFits;
        return true;
    };
    if (!drag.Move(comp, x, y, view.zoom, fits))
        return false;
    // The frame is not dragged itself, so it is brought to the text area's new bounds here.
    if (comp.FrameShape >= 0)
        SyncFrameShape(layout, comp);
    DrawLayout();
    ShowSelectedCoordinates();
    return true;
}

void TagLayoutEditor::DragRadialMarking(LayoutRadialMarking& r, float x, float y) {
    const auto distance = [&](double px, double py) {
        return Round(std::sqrt((px - layout.CenterX) * (px - layout.CenterX) +
                               (py - layout.CenterY) * (py - layout.CenterY)));
    };
    const int32_t oldR = distance(drag.lastX, drag.lastY);
    const int32_t newR = distance(x, y);
    const int32_t oldA = AngleOf(drag.lastX, drag.lastY);
    const int32_t newA = AngleOf(x, y);
    // Returning without HoldAt keeps the old reference point, so movements too small to count add
    // up until they reach a whole pixel or degree.
    if (newR == oldR && newA == oldA)
        return;
    const int32_t dR = newR - oldR;
    const int32_t dA = newA - oldA;
    // The inner radius may not fall below 100 units, or 1 mm; dR is in pixels and is converted
    // first.
    if (dR / view.zoom + r.InnerRadius < 100)
        return;
    // Adding 360 keeps the sum from going negative: 10 turned by -30 gives 340. A mouse passing
    // from 359 to 1 degrees gives dA = -358, and 100 correctly becomes 102. An angle of 360 comes
    // out as 0.
    const int32_t begin = (r.DegreesBegin + dA + 360) % 360;
    const int32_t end = (r.DegreesEnd + dA + 360) % 360;
    const auto inner = static_cast<float>(r.InnerRadius * view.zoom + dR);
    const auto outer = static_cast<float>(r.OuterRadius * view.zoom + dR);
    if (CheckRadialMarking(layout, view.zoom, begin, end, inner, outer) != AreaFits)
        return;
    r.DegreesBegin = begin;
    r.DegreesEnd = end;
    // Both radii change by the same amount, so the ring keeps its width apart from rounding.
    r.InnerRadius = Round(r.InnerRadius + dR / view.zoom);
    r.OuterRadius = Round(r.OuterRadius + dR / view.zoom);
    // Only an accepted move shifts the reference point; after a refused one the next move is still
    // measured from the last valid place.
    drag.HoldAt(x, y);
    DrawLayout();
    ShowSelectedCoordinates();
}

} // namespace LayoutEditors
