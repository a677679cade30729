// The layout editor's picture, always whole: the surround and the control strip, the label body by
// its outline, the text areas, the guide grid, the shapes and separators, the drillings.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "layouteditors/LayoutPainter.h"
#include "shell/Colors.h"

#include <cmath>
#include <exception>

namespace LayoutEditors {

namespace {

using Colors::Rgb;

using CheckedMath::Pi;
constexpr Gdi::Color LightGrey = Rgb(192, 192, 192);
constexpr Gdi::Color Grey = Rgb(160, 160, 160);
constexpr Gdi::Color DarkGrey = Rgb(128, 128, 128);
constexpr Gdi::Color Black = Rgb(0, 0, 0);
constexpr Gdi::Color White = Rgb(255, 255, 255);
constexpr int32_t GridPitch = 20;
// The control strip's extent, twips (both divided by the horizontal twips per pixel).
constexpr double StripWidthTwips = 3900;
constexpr double StripHeightTwips = 10500;

// A step that fails is left out; the drawing goes on with the next.
template <class Body> void Step(Body&& body) {
    try {
        body();
    } catch (const std::exception&) {
    }
}

double Radians(int32_t degrees) {
    return static_cast<float>(degrees * Pi / 180);
}

} // namespace

void TagLayoutEditor::DrawLayout() {
    Gdi::Surface& s = host_.Canvas();
    const LabelLayout& l = layout;
    const double tpx = metrics_.twipsPerPixelX;
    const auto X = [&](double v) { return static_cast<float>(l.FrameLeft + v * Scale); };
    const auto Y = [&](double v) { return static_cast<float>(l.FrameTop + v * Scale); };

    s.Clear();
    {
        const Gdi::CreatedObject surround(s, s.CreateSolidBrush(DarkGrey));
        s.FillRect({0, 0, s.Width(), s.Height()}, surround.Object());
    }
    LayoutPainter p(s);
    p.SetFillSolid(true);
    p.SetColors(ColorSettings.FormBackground, ColorSettings.FormBackground);
    p.Box(0, static_cast<float>(-ScrollY), static_cast<float>(StripWidthTwips / tpx),
          static_cast<float>(StripHeightTwips / tpx));

    // The body.
    p.SetFill(LightGrey);
    p.SetWidth(1);
    const float a = (l.FrameRight - l.FrameLeft) / 2;
    const float b = (l.FrameBottom - l.FrameTop) / 2;
    Step([&] {
        if (l.FrameType == FrameTypes::Ellipse) {
            p.SetOutline(Black);
            p.Ellipse(l.CenterX, l.CenterY, a, b);
        } else if (l.FrameType == FrameTypes::Rectangle && l.FrameRadius == 0) {
            p.SetOutline(Black);
            p.Box(l.FrameLeft, l.FrameTop, l.FrameRight, l.FrameBottom);
        } else if (l.FrameType == FrameTypes::Rectangle) {
            const auto r = static_cast<float>(CheckedMath::Round(l.FrameRadius * Scale));
            const float L = l.FrameLeft, T = l.FrameTop, R = l.FrameRight, B = l.FrameBottom;
            p.SetOutline(LightGrey);
            for (const auto& [cx, cy] :
                 {std::pair{L + r, T + r}, {R - r, T + r}, {L + r, B - r}, {R - r, B - r}})
                p.Ellipse(cx, cy, r - 1, r - 1);
            p.Box(L + 1, T + r, R - 1, B - r);
            p.Box(L + r, T + 1, R - r, B - 1);
            p.SetOutline(Black);
            p.Arc(L + r, T + r, r, r, Pi / 2, Pi);
            p.Line(L, T + r, L, B - r);
            p.Arc(L + r, B - r, r, r, Pi, 3 * Pi / 2);
            p.Line(L + r, B, R - r, B);
            p.Arc(R - r, B - r, r, r, 3 * Pi / 2, 2 * Pi);
            p.Line(R, B - r, R, T + r);
            p.Arc(R - r, T + r, r, r, 2 * Pi, Pi / 2);
            p.Line(R - r, T, L + r, T);
        } else if (l.FrameType == FrameTypes::Arched && l.LabelWidth / 2 >= l.LabelHeight) {
            p.SetOutline(Black);
            p.Sector(l.CenterX, l.CenterY, a, l.FrameBottom - l.FrameTop, 0, Pi);
        } else if (l.FrameType == FrameTypes::Arched) {
            const float r = a;
            p.SetOutline(LightGrey);
            p.Sector(l.CenterX, l.CenterY, r - 1, r - 1, 0, Pi);
            p.Box(l.FrameLeft + 1, l.FrameTop + r, l.FrameRight - 1, l.FrameBottom);
            p.SetOutline(Black);
            p.Arc(l.CenterX, l.CenterY, r, r, 0, Pi);
            p.Line(l.FrameLeft, l.FrameTop + r, l.FrameLeft, l.FrameBottom);
            p.Line(l.FrameLeft, l.FrameBottom, l.FrameRight, l.FrameBottom);
            p.Line(l.FrameRight, l.FrameBottom, l.FrameRight, l.FrameTop + r);
        }
    });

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
                    const auto outer = static_cast<float>(r.OuterRadius * Scale);
                    const auto inner = static_cast<float>(r.InnerRadius * Scale);
                    p.Sector(l.CenterX, l.CenterY, outer, outer, Radians(r.DegreesBegin),
                             Radians(r.DegreesEnd));
                    p.SetColors(LightGrey, LightGrey);
                    p.Sector(l.CenterX, l.CenterY, inner, inner, Radians(r.DegreesBegin),
                             Radians(r.DegreesEnd));
                });
    }

    // The guide grid.
    p.SetOutline(Grey);
    p.SetFillSolid(false);
    p.SetWidth(1);
    Step([&] {
        const auto gx = static_cast<float>(l.GridCenterX);
        const auto gy = static_cast<float>(l.GridCenterY);
        const auto rays = [&](int first, int last) {
            for (int k = first; k <= last; ++k)
                p.Line(gx, gy, static_cast<float>(l.OutlinePoints[k].x),
                       static_cast<float>(l.OutlinePoints[k].y));
        };
        const auto vertical = [&](float top) {
            for (int64_t k = 0; k <= 2 * int64_t{l.GridStepsX}; ++k) {
                const auto x = static_cast<float>(l.GridLeft + GridPitch * k);
                p.Line(x, top, x, l.FrameBottom);
            }
        };
        const auto horizontal = [&] {
            for (int64_t k = 0; k <= 2 * int64_t{l.GridStepsY}; ++k) {
                const auto y = static_cast<float>(l.GridTop + GridPitch * k);
                p.Line(l.FrameLeft, y, l.FrameRight, y);
            }
        };
        if (l.FrameType == FrameTypes::Ellipse) {
            const int32_t n = a > b ? l.GridStepsX : l.GridStepsY;
            for (int64_t i = GridPitch; i <= int64_t{GridPitch} * n; i += GridPitch) {
                const auto fi = static_cast<float>(i);
                if (a > b)
                    p.Ellipse(gx, gy, fi, fi * b / a);
                else if (b > a)
                    p.Ellipse(gx, gy, fi * a / b, fi);
                else
                    p.Ellipse(gx, gy, fi, fi);
            }
            rays(0, LayoutOutlinePointCount - 1);
        } else if (l.FrameType == FrameTypes::Rectangle) {
            vertical(l.FrameTop);
            horizontal();
        } else if (l.FrameType == FrameTypes::Arched && l.LabelWidth / 2 >= l.LabelHeight) {
            const float height = l.FrameBottom - l.FrameTop;
            for (int64_t i = GridPitch; i <= int64_t{GridPitch} * l.GridStepsX; i += GridPitch)
                p.Arc(gx, gy, static_cast<float>(i), static_cast<float>(i) * height / a, 0, Pi);
            rays(1, 11);
        } else if (l.FrameType == FrameTypes::Arched) {
            for (int64_t i = GridPitch; i <= int64_t{GridPitch} * l.GridStepsX; i += GridPitch)
                p.Arc(gx, gy, static_cast<float>(i), static_cast<float>(i), 0, Pi);
            rays(0, 12);
            vertical(gy);
            horizontal();
        }
    });

    // Shapes and separators.
    if (l.HasShapes != FlagFalse || l.HasSeparators != FlagFalse) {
        p.SetFillSolid(false);
        p.SetWidth(2);
        if (l.HasShapes != FlagFalse)
            for (const LayoutComponent& sh : l.Shapes)
                Step([&] {
                    p.SetOutline(sh.Selected != FlagFalse ? ColorSettings.Borders : Black);
                    if (sh.FrameType == FrameTypes::Ellipse) {
                        const double ha = (sh.Right - sh.Left) / 2.0;
                        const double hb = (sh.Bottom - sh.Top) / 2.0;
                        p.Ellipse(X(sh.Left + ha), Y(sh.Top + hb), static_cast<float>(ha * Scale),
                                  static_cast<float>(hb * Scale));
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
        const double d = (l.Drillings[0].Bottom - l.Drillings[0].Top) / 2.0;
        for (const LayoutComponent& dr : l.Drillings)
            Step([&] {
                const int16_t k = dr.FrameType;
                const Gdi::Color c = (k == 2 || k == 4 || k == 6 || k == 8) ? LightGrey : DarkGrey;
                p.SetColors(c, c);
                const double ha = (dr.Right - dr.Left) / 2.0;
                const double hb = (dr.Bottom - dr.Top) / 2.0;
                const auto radius = [&](double v) { return static_cast<float>(v * Scale); };
                if (k == FrameTypes::DrillSlotVertical) {
                    p.Ellipse(X(dr.Left + ha), Y(dr.Top + ha), radius(ha), radius(ha));
                    p.Ellipse(X(dr.Left + ha), Y(dr.Bottom - ha), radius(ha), radius(ha));
                    p.Box(X(dr.Left), Y(dr.Top + ha), X(dr.Right), Y(dr.Bottom - ha));
                } else if (k == FrameTypes::DrillSlotHorizontal) {
                    p.Ellipse(X(dr.Left + hb), Y(dr.Top + hb), radius(hb), radius(hb));
                    p.Ellipse(X(dr.Right - hb), Y(dr.Top + hb), radius(hb), radius(hb));
                    p.Box(X(dr.Left + hb), Y(dr.Top), X(dr.Right - hb), Y(dr.Bottom));
                } else if (k < 0) {
                    p.Ellipse(X(dr.Left + ha), Y(dr.Top + hb), radius(ha), radius(hb));
                } else {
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
    host_.CanvasChanged();
}

} // namespace LayoutEditors
