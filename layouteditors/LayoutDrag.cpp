/*
 * Turns mouse movement into whole-pixel steps and applies accepted ones to a component, for
 * dragging and for placing copies.
 */
#include "layouteditors/LayoutDrag.h"

#include "data/CheckedMath.h"

namespace LayoutEditors {

using CheckedMath::Round;

bool LayoutDrag::Move(LayoutComponent& comp, float x, float y, double zoom,
                      const std::function<bool(PixelStep)>& fits) {
    const PixelStep step{Round(x - lastX), Round(y - lastY)};
    // The held point stays, so slow movement adds up: 0.4 and another 0.4 pixels make one step.
    if (step.dx == 0 && step.dy == 0)
        return false;
    HoldAt(x, y);
    if (!fits(step))
        return false;
    const double du = step.dx / zoom, dv = step.dy / zoom;
    comp.Left = Round(comp.Left + du);
    comp.Top = Round(comp.Top + dv);
    comp.Right = Round(comp.Right + du);
    comp.Bottom = Round(comp.Bottom + dv);
    return true;
}

bool LayoutDrag::PlaceCopy(const PixelOffsets& offsets, const std::function<bool(float x, float y)>& move) {
    for (const auto& [dx, dy] : offsets) {
        // Held at the origin again, since a refused try has moved the point.
        HoldAt(0, 0);
        if (move(dx, dy))
            return true;
    }
    return false;
}

PixelOffsets CopyOffsets(double zoom) {
    const auto d = static_cast<float>(100 * zoom);
    return {{d, d}, {0, d}, {d, 0}, {0, -d}, {-d, 0}};
}

} // namespace LayoutEditors
