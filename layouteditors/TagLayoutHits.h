#pragma once
// The label layout editor's hit test: the component under a point of the canvas. Separators lie on
// top, then text areas, radial text areas and shapes; within each kind the last drawn first. A
// separator is hit within 5 pixels of its line, a radial text area strictly inside its ring segment.

#include "data/LabelLayout.h"
#include "layouteditors/LayoutView.h"

#include <cstddef>
#include <optional>

namespace LayoutEditors {

// low <= value <= high.
inline bool Between(double low, double value, double high) {
    return low <= value && value <= high;
}

struct ComponentHit {
    Flag* selected;   // the component's Selected flag
    const char* type; // as the selection names it: Separator, Marking, RadialMarking, Ellipse, Rectangle
    size_t index;     // in the kind's array (shapes for both Ellipse and Rectangle)
    bool measurable;  // the pen may measure it: separators, text areas, radial ones not across 0 degrees
};

// The component under the canvas point (pixels) of the placed layout; nullopt for none.
std::optional<ComponentHit> ComponentAt(LabelLayout& layout, const LayoutView& view, float x, float y);

} // namespace LayoutEditors
