#pragma once
// The drillings editor's hit test: the drilling under a point of the canvas, the last drawn first;
// a drilling is hit within its rectangle, edges included.

#include "data/LabelLayout.h"
#include "layouteditors/LayoutView.h"

#include <cstddef>
#include <optional>

namespace LayoutEditors {

// The index of the drilling under the canvas point (pixels) of the placed layout; nullopt for none.
std::optional<size_t> DrillingAt(const LabelLayout& layout, const LayoutView& view, float x, float y);

} // namespace LayoutEditors
