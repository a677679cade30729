#pragma once
// The drillings editor's fit checks against the label's inner outline (the outline inside the
// margin), in label units (1/100 mm from the tag's top-left corner): inside the inner rectangle, at
// least 1 mm either way, and on round and arched labels inside the inner ellipse.

#include "data/LabelLayout.h"

#include <cstdint>

namespace LayoutEditors {

// Fit check results.
enum DrillingFit : int32_t { FitsOutline = 0, OutsideOutline = 1, UnderOneMillimetre = 2, CutoutMisfit = 4 };

// A rectangle's corners inside.
int32_t CheckRectangleInOutline(const LabelLayout& layout, int32_t margin, double left, double top,
                                double right, double bottom);
// The ellipse in the rectangle inside.
int32_t CheckRoundInOutline(const LabelLayout& layout, int32_t margin, double left, double top, double right,
                            double bottom);
// Where a drawing may start: the inner rectangle, or for a rectangular drilling the inner outline.
bool IsPointInOutline(const LabelLayout& layout, int32_t margin, double u, double v, bool rectangularChosen);

} // namespace LayoutEditors
