#pragma once
// Dragging the selection, the same in both editors: the mouse's move since the last point in whole
// pixels, and a component shifted by it in 1/100 mm, each edge rounded on its own. A step the
// editor refuses is dropped, and the next one is measured from where the mouse is then. A copy is
// placed the same way: a drag from the canvas' origin by each of a list of offsets in turn.

#include "data/LabelLayout.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace LayoutEditors {

// A move in whole pixels of the canvas.
struct PixelStep {
    int32_t dx = 0;
    int32_t dy = 0;
};

// Offsets in pixels of the canvas.
using PixelOffsets = std::vector<std::pair<float, float>>;

class LayoutDrag {
public:
    // The drag holds at that point: the press, or the origin a copy is placed from.
    void HoldAt(float x, float y) {
        lastX = x;
        lastY = y;
    }
    // Moves comp by the whole pixels from the last point to (x, y) when fits accepts that step; (x, y)
    // is the last point afterwards unless the mouse moved less than half a pixel. True when comp moved.
    bool Move(LayoutComponent& comp, float x, float y, double zoom,
              const std::function<bool(PixelStep)>& fits);
    // Places a copy: each offset in turn dragged from the origin by move (which says whether it
    // moved) until one is accepted. False when none is, the copy staying where it is.
    bool PlaceCopy(const PixelOffsets& offsets, const std::function<bool(float x, float y)>& move);

    float lastX = 0, lastY = 0;
};

// Where a copy is tried, 1 mm from its original at that zoom: down and right, down, right, up, left.
PixelOffsets CopyOffsets(double zoom);

} // namespace LayoutEditors
