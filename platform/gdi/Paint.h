#pragma once
// A window's drawing state on a surface: the foreground pen of a line width and the fill brush,
// solid or cross-hatched, in effect until the next change. Each change replaces and deletes the
// objects of the one before; leaving the scope selects the surface's own objects again and deletes
// the last ones.

#include "platform/gdi/Surface.h"

#include <cstdint>

namespace Gdi {

class Paint {
public:
    explicit Paint(Surface& surface) : surface_(surface) {}
    ~Paint() {
        if (pen_ != kNoObject) {
            surface_.SelectObject(previousPen_);
            surface_.SelectObject(previousBrush_);
            surface_.DeleteObject(pen_);
            surface_.DeleteObject(brush_);
        }
    }
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;

    void Set(Color foreground, Color fill, int32_t width = 1, bool hatched = false) {
        const Handle pen = surface_.CreatePen(kSolidPen, width, foreground);
        const Handle brush = hatched ? surface_.CreateHatchBrush(fill) : surface_.CreateSolidBrush(fill);
        const Handle replacedPen = surface_.SelectObject(pen);
        const Handle replacedBrush = surface_.SelectObject(brush);
        if (pen_ == kNoObject) {
            previousPen_ = replacedPen;
            previousBrush_ = replacedBrush;
        } else {
            surface_.DeleteObject(pen_);
            surface_.DeleteObject(brush_);
        }
        pen_ = pen;
        brush_ = brush;
    }

private:
    Surface& surface_;
    Handle pen_ = kNoObject;
    Handle brush_ = kNoObject;
    Handle previousPen_ = kNoObject;
    Handle previousBrush_ = kNoObject;
};

} // namespace Gdi
