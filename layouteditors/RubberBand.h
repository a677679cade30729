#pragma once
// The rubber band a new component is drawn with, the same in both editors: the press point and the
// rectangle between it and the mouse, in canvas pixels, drawn with a thin black outline. The
// release adds the new component only when the band has all four edges; one still at 0 means it
// was never stretched.

#include "layouteditors/LayoutPainter.h"

namespace LayoutEditors {

struct RubberBand {
    // A press: the band starts there, not stretched yet.
    void Start(float x, float y);
    // The mouse is back on the press point: nothing to draw.
    bool AtStart(float x, float y) const { return x == startX && y == startY; }
    // The band from the press to (x, y), left above right and top above bottom.
    void Stretch(float x, float y);
    bool Stretched() const { return left != 0 && top != 0 && right != 0 && bottom != 0; }

    float startX = 0, startY = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The outline a band is drawn with: one pixel, black, not filled.
void UseRubberBandPen(LayoutPainter& painter);

} // namespace LayoutEditors
