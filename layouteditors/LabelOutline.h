#pragma once
// The label's outline on a layout editor's canvas, the same in both editors: the geometry fields of
// a LabelLayout worked out from its frame rectangle (FrameLeft to FrameBottom), the margin and the
// zoom; the label's body filled light grey with its black edge; the grey guide grid inside it.

#include "data/LabelLayout.h"
#include "layouteditors/LayoutPainter.h"

#include <cstdint>

namespace LayoutEditors {

// The area inside the margin, the outline's centre and half axes, the 20-pixel grid and the outline
// points, from the frame rectangle already set. margin in 1/100 mm, zoom in pixels per 1/100 mm.
void ComputeOutlineGeometry(LabelLayout& layout, int32_t margin, double zoom);
// The body of the label by its frame type; other frame types draw nothing. Leaves the painter's
// fill solid in light grey.
void DrawLabelBody(LayoutPainter& painter, const LabelLayout& layout, double zoom);
// The grid: rings and rays on round outlines, lines on straight ones, grey without fill.
void DrawGuideGrid(LayoutPainter& painter, const LabelLayout& layout);

} // namespace LayoutEditors
