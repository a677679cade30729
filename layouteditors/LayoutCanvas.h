#pragma once
// What a layout editor's picture holds around the label, the same in both editors: the canvas
// cleared to the dark grey surround, and the control strip in the form's background colour from the
// window's left edge to the line, scrolled with the view.

#include "layouteditors/LayoutPainter.h"
#include "layouteditors/LayoutView.h"
#include "platform/gdi/Surface.h"

namespace LayoutEditors {

void DrawSurround(Gdi::Surface& surface);
// Leaves the painter's fill solid.
void DrawControlStrip(LayoutPainter& painter, const LayoutView& view);

} // namespace LayoutEditors
