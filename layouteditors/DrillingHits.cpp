/*
 * Turns a canvas point into whole layout units, then searches the drillings from last to first.
 */
#include "layouteditors/DrillingHits.h"

#include "data/CheckedMath.h"

namespace LayoutEditors {

std::optional<size_t> DrillingAt(const LabelLayout& layout, const LayoutView& view, float x, float y) {
    const int32_t u = CheckedMath::Round(view.LayoutX(layout, x));
    const int32_t v = CheckedMath::Round(view.LayoutY(layout, y));
    // Tested before decrementing: an empty list ends at once, without wrapping.
    for (size_t i = layout.Drillings.size(); i-- > 0;) {
        const LayoutComponent& d = layout.Drillings[i];
        if (d.Left <= u && u <= d.Right && d.Top <= v && v <= d.Bottom)
            return i;
    }
    return std::nullopt;
}

} // namespace LayoutEditors
