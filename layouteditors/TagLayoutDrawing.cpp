// The layout editor's picture, always whole: the surround and the control strip, the label body by
// its outline, the text areas, the guide grid, the shapes and separators, the drillings.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "layouteditors/LabelOutline.h"
#include "layouteditors/LayoutCanvas.h"
#include "layouteditors/LayoutPainter.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"

#include <exception>

namespace LayoutEditors {

namespace {

using Colors::Rgb;

using CheckedMath::Pi;
constexpr Gdi::Color LightGrey = Rgb(192, 192, 192);
constexpr Gdi::Color DarkGrey = Rgb(128, 128, 128);
constexpr Gdi::Color Black = Rgb(0, 0, 0);
constexpr Gdi::Color White = Rgb(255, 255, 255);

// A step that fails is left out; the drawing goes on with the next.
template <class Body> void Step(Body&& body) {
    try {
        body();
    } catch (const std::exception&) {
    }
}

double Radians(int32_t degrees) {
    // Goes through single precision, so 180 degrees becomes 3.1415927 rather than the full double
    // value.
    return static_cast<float>(degrees * Pi / 180);
}

} // namespace

// Paints from back to front, each layer covering what lies under it, so the order of the blocks
// decides what stays visible: the grid runs over the text areas, shapes and separators over the
// grid, and drillings over everything else.
void TagLayoutEditor::DrawLayout() {
    Gdi::Surface& s = host_.Canvas();
    const LabelLayout& l = layout;
    // X and Y turn layout positions into canvas pixels. Lengths such as radii have no origin and
    // are multiplied by the zoom alone.
    const auto X = [&](double v) { return view.CanvasX(l, v); };
    const auto Y = [&](double v) { return view.CanvasY(l, v); };

    DrawSurround(s);
    LayoutPainter p(s);
    DrawControlStrip(p, view);

    // The body.
    p.SetWidth(1);
    Step([&] { DrawLabelBody(p, l, view.zoom); });

    // The text areas.
    if (l.HasMarkings != FlagFalse || l.HasRadialMarkings != FlagFalse) {
        p.SetFillSolid(true);
        p.SetWidth(1);
        if (l.HasMarkings != FlagFalse)
            for (const LayoutComponent& m : l.Markings)
                Step([&] {
                    const Gdi::Color c = m.Selected != FlagFalse ? ColorSettings.LabelBackground : White;
                    p.SetColors(c, c);
                    p.Box(X(m.Left), Y(m.Top), X(m.Right), Y(m.Bottom));
                });
        if (l.HasRadialMarkings != FlagFalse)
            for (const LayoutRadialMarking& r : l.RadialMarkings)
                Step([&] {
                    const bool selected = r.Selected != FlagFalse;
                    p.SetColors(selected ? ColorSettings.Borders : White,
                                selected ? ColorSettings.LabelBackground : White);
                    // The ring is made of two sectors: the outer one in the marking's colours,
                    // then the inner one in light grey on top. Radii of 2000 and 1500 at a zoom of
                    // 0.1 give 200 and 150 pixels, leaving a 50 pixel band. The grey also covers
                    // smaller rings drawn earlier at the same angles, which is why the list has to
                    // run from the largest inner radius to the smallest.
                    const auto outer = static_cast<float>(r.OuterRadius * view.zoom);
                    const auto inner = static_cast<float>(r.InnerRadius * view.zoom);
                    p.Sector(l.CenterX, l.CenterY, outer, outer, Radians(r.DegreesBegin),
                             Radians(r.DegreesEnd));
                    p.SetColors(LightGrey, LightGrey);
                    p.Sector(l.CenterX, l.CenterY, inner, inner, Radians(r.DegreesBegin),
                             Radians(r.DegreesEnd));
                });
    }

    // The guide grid.
    p.SetWidth(1);
    Step([&] { DrawGuideGrid(p, l); });

    // Shapes and separators.
    if (l.HasShapes != FlagFalse || l.HasSeparators != FlagFalse) {
        // Outlines without a fill, so the text areas and the grid inside a shape stay visible.
        p.SetFillSolid(false);
        p.SetWidth(2);
        if (l.HasShapes != FlagFalse)
            for (const LayoutComponent& sh : l.Shapes)
                Step([&] {
                    p.SetOutline(sh.Selected != FlagFalse ? ColorSettings.Borders : Black);
                    if (sh.FrameType == FrameTypes::Ellipse) {
                        // The painter takes a centre and half axes, not corners: Left 100 and
                        // Right 500 give ha = 200 and a centre at 300.
                        const double ha = (sh.Right - sh.Left) / 2.0;
                        const double hb = (sh.Bottom - sh.Top) / 2.0;
                        p.Ellipse(X(sh.Left + ha), Y(sh.Top + hb), static_cast<float>(ha * view.zoom),
                                  static_cast<float>(hb * view.zoom));
                    } else {
                        p.Box(X(sh.Left), Y(sh.Top), X(sh.Right), Y(sh.Bottom));
                    }
                });
        if (l.HasSeparators != FlagFalse)
            for (const LayoutComponent& sp : l.Separators)
                Step([&] {
                    p.SetOutline(sp.Selected != FlagFalse ? ColorSettings.Borders : Black);
                    p.Line(X(sp.Left), Y(sp.Top), X(sp.Right), Y(sp.Bottom));
                });
    }

    // Drillings.
    if (l.HasDrillings != FlagFalse && !l.Drillings.empty()) {
        p.SetFillSolid(true);
        p.SetWidth(1);
        // Half the height of the first drilling serves as the extension for every drilling in the
        // list, whatever its own size. Reading element 0 relies on the empty check above.
        const double d = (l.Drillings[0].Bottom - l.Drillings[0].Top) / 2.0;
        for (const LayoutComponent& dr : l.Drillings)
            Step([&] {
                // For drillings FrameType holds the kind of hole, which selects both the grey and
                // the shape.
                const int16_t k = dr.FrameType;
                const Gdi::Color c = (k == 2 || k == 4 || k == 6 || k == 8) ? LightGrey : DarkGrey;
                p.SetColors(c, c);
                const double ha = (dr.Right - dr.Left) / 2.0;
                const double hb = (dr.Bottom - dr.Top) / 2.0;
                const auto radius = [&](double v) { return static_cast<float>(v * view.zoom); };
                // An upright slot is two circles of half its width joined by a box. With a width
                // of 200 and a height from 0 to 600, ha is 100, the circles sit at 100 and 500,
                // and the box spans the part between.
                if (k == FrameTypes::DrillSlotVertical) {
                    p.Ellipse(X(dr.Left + ha), Y(dr.Top + ha), radius(ha), radius(ha));
                    p.Ellipse(X(dr.Left + ha), Y(dr.Bottom - ha), radius(ha), radius(ha));
                    p.Box(X(dr.Left), Y(dr.Top + ha), X(dr.Right), Y(dr.Bottom - ha));
                } else if (k == FrameTypes::DrillSlotHorizontal) {
                    // The same lying down: half the height is the radius, and the circles sit at
                    // the left and right ends.
                    p.Ellipse(X(dr.Left + hb), Y(dr.Top + hb), radius(hb), radius(hb));
                    p.Ellipse(X(dr.Right - hb), Y(dr.Top + hb), radius(hb), radius(hb));
                    p.Box(X(dr.Left + hb), Y(dr.Top), X(dr.Right - hb), Y(dr.Bottom));
                } else if (k < 0) {
                    // Other negative kinds fill their bounds with an ellipse, which is a circle
                    // when width and height are equal.
                    p.Ellipse(X(dr.Left + ha), Y(dr.Top + hb), radius(ha), radius(hb));
                } else {
                    // One side of a copy is moved outwards by d, so the stored drilling keeps its
                    // size. If the first drilling is 600 high, d is 300 and ExtendDown takes a
                    // bottom of 600 to 900. Kinds matching none of the four are drawn as their
                    // plain box.
                    double left = dr.Left, top = dr.Top, right = dr.Right, bottom = dr.Bottom;
                    if (k == FrameTypes::ExtendDown)
                        bottom += d;
                    else if (k == FrameTypes::ExtendUp)
                        top -= d;
                    else if (k == FrameTypes::ExtendRight)
                        right += d;
                    else if (k == FrameTypes::ExtendLeft)
                        left -= d;
                    p.Box(X(left), Y(top), X(right), Y(bottom));
                }
            });
    }
    // Announced once, after the last layer. A component whose drawing threw a standard exception
    // does not prevent it, since Step has absorbed that.
    host_.CanvasChanged();
}

} // namespace LayoutEditors
