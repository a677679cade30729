#pragma once
// The label layout editor's acceptance tests of new, moved and typed components against the usable
// area of the placed layout (canvas pixels; zoom in pixels per 1/100 mm): inside the margin, at
// least 1 mm, and on round and arched labels inside the usable ellipse.

#include "data/LabelLayout.h"

#include <cstdint>

namespace LayoutEditors {

// Acceptance codes of the geometry tests.
enum AreaCheck : int32_t {
    AreaFits = 0,
    AreaOutside = 1,
    AreaTooSmall = 2,
    AreaBadAngle = 3,
    AreaInnerTooSmall = -1,
};

// Where a drawing may start; the rectangle alone while an ellipse is chosen or on a rectangular label.
bool CheckPointInArea(const LabelLayout& layout, double x, double y, bool ellipseChosen);
int32_t CheckRectangleInArea(const LabelLayout& layout, double zoom, float x1, float y1, float x2, float y2);
int32_t CheckEllipseInArea(const LabelLayout& layout, double zoom, float x1, float y1, float x2, float y2);
int32_t CheckSeparatorInArea(const LabelLayout& layout, double zoom, float x1, float y1, float x2, float y2);
// Angles in the editor's degrees, radii in pixels.
int32_t CheckRadialMarking(const LabelLayout& layout, double zoom, int32_t begin, int32_t end, float inner,
                           float outer);

} // namespace LayoutEditors
