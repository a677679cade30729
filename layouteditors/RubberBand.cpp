/*
 * Keeps the rectangle between a fixed press point and the moving mouse; Start must come before
 * Stretch, which rebuilds the four edges from that press point each time.
 */
#include "layouteditors/RubberBand.h"

#include "shell/Colors.h"

#include <algorithm>

namespace LayoutEditors {

void RubberBand::Start(float x, float y) {
    *this = {};
    startX = x;
    startY = y;
}

void RubberBand::Stretch(float x, float y) {
    left = std::min(x, startX);
    right = std::max(x, startX);
    top = std::min(y, startY);
    bottom = std::max(y, startY);
}

void UseRubberBandPen(LayoutPainter& painter) {
    painter.SetWidth(1);
    painter.SetFillSolid(false);
    painter.SetOutline(Colors::Rgb(0, 0, 0));
}

} // namespace LayoutEditors
