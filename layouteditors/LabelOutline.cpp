/*
 * Works out where a label's outline, centre and guide grid lie on the canvas, and paints the body
 * and grid from that. ComputeOutlineGeometry has to run first, since the grid drawing reads the
 * centre, step counts and outline points it stores in the layout. The frame type chooses the
 * branch in all three functions, and an arched label splits further by whether its height reaches
 * half its width.
 */
#include "layouteditors/LabelOutline.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "shell/Colors.h"

#include <cmath>
#include <utility>

namespace LayoutEditors {

namespace {

using CheckedMath::Pi;
constexpr int32_t GridPitch = 20;
constexpr Gdi::Color LightGrey = Colors::Rgb(192, 192, 192);
constexpr Gdi::Color Grey = Colors::Rgb(160, 160, 160);
constexpr Gdi::Color Black = Colors::Rgb(0, 0, 0);

using CheckedMath::Round;

} // namespace

void ComputeOutlineGeometry(LabelLayout& l, int32_t margin, double zoom) {
    l.AreaLeft = static_cast<float>(l.FrameLeft + margin * zoom);
    l.AreaTop = static_cast<float>(l.FrameTop + margin * zoom);
    l.AreaRight = static_cast<float>(l.FrameRight - margin * zoom);
    l.AreaBottom = static_cast<float>(l.FrameBottom - margin * zoom);
    l.CenterX = (l.FrameLeft + l.FrameRight) / 2;
    const bool halfCircle = l.LabelWidth / 2 <= l.LabelHeight;
    // With a height of at least half the width, the arch is a half circle over a straight part:
    // 1000 by 700 has radius 500 above 200 of straight side. A flatter one is half an ellipse
    // centred on the bottom edge.
    if (l.FrameType == FrameTypes::Arched)
        l.CenterY = halfCircle ? l.FrameTop + (l.FrameRight - l.FrameLeft) / 2 : l.FrameBottom;
    else
        l.CenterY = (l.FrameTop + l.FrameBottom) / 2;
    l.AreaRadiusX = l.CenterX - l.AreaLeft;
    l.AreaRadiusY = l.CenterY - l.AreaTop;

    const float width = l.FrameRight - l.FrameLeft;
    const float height = l.FrameBottom - l.FrameTop;
    // The first grid point from the middle, moved one step in when it lies within 10 pixels of the edge.
    const auto gridFrom = [&](float top) {
        l.GridLeft = Round((l.FrameRight + l.FrameLeft) / 2.0 - l.GridStepsX * GridPitch);
        l.GridTop = Round((l.FrameBottom + top) / 2.0 - l.GridStepsY * GridPitch);
        // A frame from 0 to 200 gives 5 steps and a first line at 0, on the edge itself. It moves
        // to 20 with 4 steps, leaving 9 lines from 20 to 180.
        if (l.FrameLeft + 10 > l.GridLeft) {
            l.GridLeft += GridPitch;
            l.GridStepsX -= 1;
        }
        if (top + 10 > l.GridTop) {
            l.GridTop += GridPitch;
            l.GridStepsY -= 1;
        }
    };
    if (l.FrameType == FrameTypes::Ellipse) {
        l.GridCenterX = Round(l.CenterX);
        l.GridCenterY = Round(l.CenterY);
        l.GridStepsX = Round(width / 2.0) / GridPitch;
        l.GridStepsY = Round(height / 2.0) / GridPitch;
        // Points run from the left end over the top in steps of 15 degrees; the sine is subtracted
        // because y grows downwards.
        for (int k = 0; k < LayoutOutlinePointCount; ++k)
            l.OutlinePoints[k] = {Round(l.GridCenterX - width * std::cos(k * Pi / 12) / 2),
                                  Round(l.GridCenterY - height * std::sin(k * Pi / 12) / 2)};
    } else if (l.FrameType == FrameTypes::Rectangle) {
        l.GridStepsX = Round(width / 2.0) / GridPitch;
        l.GridStepsY = Round(height / 2.0) / GridPitch;
        gridFrom(l.FrameTop);
    } else if (l.FrameType == FrameTypes::Arched) {
        l.GridCenterX = Round(l.CenterX);
        l.GridCenterY = Round(l.CenterY);
        l.GridStepsX = Round(width / 2.0) / GridPitch;
        // The line grid covers only the straight part below the arc's centre, so its height is
        // measured from there.
        l.GridStepsY = Round((l.FrameBottom - l.GridCenterY) / 2.0) / GridPitch;
        gridFrom(static_cast<float>(l.GridCenterY));
        // Thirteen points from the left end of the arc to the right one; a flat arch uses the full
        // height as its vertical half axis.
        for (int k = 0; k <= 12; ++k) {
            const double y = halfCircle ? l.GridCenterY - width * std::sin(k * Pi / 12) / 2
                                        : l.GridCenterY - height * std::sin(k * Pi / 12);
            l.OutlinePoints[k] = {Round(l.GridCenterX - width * std::cos(k * Pi / 12) / 2), Round(y)};
        }
    }
}

void DrawLabelBody(LayoutPainter& p, const LabelLayout& l, double zoom) {
    const float L = l.FrameLeft, T = l.FrameTop, R = l.FrameRight, B = l.FrameBottom;
    const float hw = (R - L) / 2;
    p.SetFillSolid(true);
    p.SetFill(LightGrey);
    if (l.FrameType == FrameTypes::Ellipse) {
        p.SetOutline(Black);
        p.Ellipse(L + hw, T + (B - T) / 2, hw, (B - T) / 2);
    } else if (l.FrameType == FrameTypes::Rectangle && l.FrameRadius == 0) {
        p.SetOutline(Black);
        p.Box(L, T, R, B);
    } else if (l.FrameType == FrameTypes::Rectangle) {
        const auto r = static_cast<float>(Round(l.FrameRadius * zoom));
        // The patches are outlined in the fill's own colour so that no black seams show between
        // them; the black edge follows as separate arcs and lines.
        p.SetOutline(LightGrey);
        // A radius that rounds to no pixel gives corner discs of radius -1: they paint nothing.
        if (r >= 1)
            for (const auto& [cx, cy] :
                 {std::pair{L + r, T + r}, {R - r, T + r}, {L + r, B - r}, {R - r, B - r}})
                p.Ellipse(cx, cy, r - 1, r - 1);
        // Two crossing boxes fill all but the corners, one pixel inside the edge.
        p.Box(L + 1, T + r, R - 1, B - r);
        p.Box(L + r, T + 1, R - r, B - 1);
        p.SetOutline(Black);
        p.Arc(L + r, T + r, r, r, Pi / 2, Pi);
        p.Line(L, T + r, L, B - r);
        p.Arc(L + r, B - r, r, r, Pi, 3 * Pi / 2);
        p.Line(L + r, B, R - r, B);
        p.Arc(R - r, B - r, r, r, 3 * Pi / 2, 2 * Pi);
        p.Line(R, B - r, R, T + r);
        p.Arc(R - r, T + r, r, r, 0, Pi / 2);
        p.Line(R - r, T, L + r, T);
    } else if (l.FrameType == FrameTypes::Arched && l.LabelWidth / 2 >= l.LabelHeight) {
        p.SetOutline(Black);
        p.Sector(L + hw, B, hw, B - T, 0, Pi);
    } else if (l.FrameType == FrameTypes::Arched) {
        const float r = hw;
        p.SetOutline(LightGrey);
        // Half disc and box meet at T + r, again without a black seam.
        p.Sector(L + r, T + r, r - 1, r - 1, 0, Pi);
        p.Box(L + 1, T + r, R - 1, B);
        p.SetOutline(Black);
        p.Arc(L + r, T + r, r, r, 0, Pi);
        p.Line(L, T + r, L, B);
        p.Line(L, B, R, B);
        p.Line(R, B, R, T + r);
    }
}

void DrawGuideGrid(LayoutPainter& p, const LabelLayout& l) {
    p.SetOutline(Grey);
    p.SetFillSolid(false);
    const auto gx = static_cast<float>(l.GridCenterX);
    const auto gy = static_cast<float>(l.GridCenterY);
    const float hw = (l.FrameRight - l.FrameLeft) / 2;
    const float hh = (l.FrameBottom - l.FrameTop) / 2;
    const auto rays = [&](int first, int last) {
        for (int k = first; k <= last; ++k)
            p.Line(gx, gy, static_cast<float>(l.OutlinePoints[k].x),
                   static_cast<float>(l.OutlinePoints[k].y));
    };
    const auto lines = [&](float top) {
        for (int64_t j = 0; j <= 2 * int64_t{l.GridStepsX}; ++j) {
            const auto x = static_cast<float>(l.GridLeft + GridPitch * j);
            p.Line(x, top, x, l.FrameBottom);
        }
        for (int64_t j = 0; j <= 2 * int64_t{l.GridStepsY}; ++j) {
            const auto y = static_cast<float>(l.GridTop + GridPitch * j);
            p.Line(l.FrameLeft, y, l.FrameRight, y);
        }
    };
    const auto rings = [&](int32_t steps, auto&& ring) {
        for (int64_t i = GridPitch; i <= int64_t{GridPitch} * steps; i += GridPitch)
            ring(static_cast<float>(i));
    };
    if (l.FrameType == FrameTypes::Ellipse) {
        // The radius grows by 20 along the longer half axis and the other is scaled to match: with
        // half axes 100 and 50, the first ring is 20 by 10.
        rings(hw > hh ? l.GridStepsX : l.GridStepsY, [&](float rho) {
            if (hw > hh)
                p.Ellipse(gx, gy, rho, rho * hh / hw);
            else if (hh > hw)
                p.Ellipse(gx, gy, rho * hw / hh, rho);
            else
                p.Ellipse(gx, gy, rho, rho);
        });
        rays(0, LayoutOutlinePointCount - 1);
    } else if (l.FrameType == FrameTypes::Rectangle) {
        lines(l.FrameTop);
    } else if (l.FrameType == FrameTypes::Arched && l.LabelWidth / 2 >= l.LabelHeight) {
        // The vertical half axis is here the whole height, 2 * hh.
        rings(l.GridStepsX, [&](float rho) { p.Arc(gx, gy, rho, rho * 2 * hh / hw, 0, Pi); });
        // Rays 0 and 12 are left out, as they would run in grey along the black bottom edge.
        rays(1, 11);
    } else if (l.FrameType == FrameTypes::Arched) {
        rings(l.GridStepsX, [&](float rho) { p.Arc(gx, gy, rho, rho, 0, Pi); });
        rays(0, 12);
        lines(gy);
    }
}

} // namespace LayoutEditors
