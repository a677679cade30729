#pragma once
// The layout editors' drawing primitives over a surface: line, box, ellipse, arc and sector in
// canvas coordinates, with the drawing state they keep (outline colour, fill colour, fill solid or
// none, line width). Angles in radians counter-clockwise from the rightward direction; the point of
// an ellipse at angle t is (cx + rx cos t, cy - ry sin t). A figure without fill is its outline:
// a closed polyline for a box, a full arc for an ellipse, an arc and its two radii for a sector.

#include "platform/gdi/Paint.h"
#include "platform/gdi/Surface.h"

#include <cstdint>

namespace LayoutEditors {

class LayoutPainter {
public:
    explicit LayoutPainter(Gdi::Surface& surface) : surface_(surface), paint_(surface) {}

    void SetOutline(Gdi::Color color);
    void SetFill(Gdi::Color color);
    void SetFillSolid(bool solid);
    void SetWidth(int32_t width);
    Gdi::Color Outline() const { return outline_; }
    Gdi::Color Fill() const { return fill_; }
    bool FillSolid() const { return solid_; }
    int32_t Width() const { return width_; }
    // Outline and fill in one colour.
    void SetColors(Gdi::Color outline, Gdi::Color fill) {
        SetOutline(outline);
        SetFill(fill);
    }

    void Line(float x1, float y1, float x2, float y2);
    void Box(float x1, float y1, float x2, float y2);
    void Ellipse(float cx, float cy, float rx, float ry);
    void Arc(float cx, float cy, float rx, float ry, double from, double to);
    void Sector(float cx, float cy, float rx, float ry, double from, double to);

private:
    void Apply();

    Gdi::Surface& surface_;
    Gdi::Paint paint_;
    Gdi::Color outline_ = 0;
    Gdi::Color fill_ = 0;
    bool solid_ = true;
    int32_t width_ = 1;
    bool changed_ = true;
};

} // namespace LayoutEditors
