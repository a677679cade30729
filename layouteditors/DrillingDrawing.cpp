// The drillings editor's picture, always whole: the background and the control strip, the label's
// body and guide grid, the drillings with their notches and indents, and the marks on a selected
// notched or indented circle.

#include "layouteditors/DrillingEditor.h"

#include "layouteditors/LabelOutline.h"
#include "layouteditors/LayoutCanvas.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"

#include <cmath>

namespace LayoutEditors {

namespace {

constexpr Gdi::Color LightGrey = Colors::Rgb(192, 192, 192);
constexpr Gdi::Color DarkGrey = Colors::Rgb(128, 128, 128);
constexpr Gdi::Color Red = Colors::Rgb(255, 0, 0);

// The notch codes are the even ones from 2 to 8. A notch lies inside its base, so it is painted in
// the label body's light grey and looks cut out of the drilling.
bool IsNotch(int16_t t) {
    return t == 2 || t == 4 || t == 6 || t == 8;
}

} // namespace

void DrillingEditor::RestoreState(LayoutPainter& p) const {
    p.SetOutline(drawState_.outline);
    p.SetFill(drawState_.fill);
    p.SetFillSolid(drawState_.solid);
    p.SetWidth(drawState_.width);
}

// The four values are listed in the member order of DrawState, so a change to that struct must be
// matched here. What is kept is the state after the last mark, which can be a red outline with no
// fill.
void DrillingEditor::KeepState(const LayoutPainter& p) {
    drawState_ = {p.Outline(), p.Fill(), p.FillSolid(), p.Width()};
}

void DrillingEditor::DrawLayout() {
    Gdi::Surface& s = host_.Canvas();
    const LabelLayout& l = layout;
    const double z = view.zoom;
    const auto X = [&](double v) { return view.CanvasX(l, v); };
    const auto Y = [&](double v) { return view.CanvasY(l, v); };

    DrawSurround(s);
    LayoutPainter p(s);
    RestoreState(p);
    DrawControlStrip(p, view);
    p.SetFill(LightGrey);
    p.SetWidth(1);
    DrawLabelBody(p, l, z);
    DrawGuideGrid(p, l);

    const auto& items = l.Drillings;
    // The flag and the list are tested together because item 0 is read straight away for the
    // indent overlap.
    if (l.HasDrillings != FlagFalse && !items.empty()) {
        // The restored state may be unfilled, since the marks of an earlier drawing switch filling
        // off.
        p.SetFillSolid(true);
        // An indent reaches half the main drilling's height further towards its centre.
        const double c = (items[0].Bottom - items[0].Top) / 2.0;
        // Array order is painting order. A group's base is item 0, so its notches are painted over
        // it and not hidden beneath it.
        for (const LayoutComponent& d : items) {
            // The notch test comes before the selection test, so a selected notch keeps light grey
            // and does not fill with the border colour.
            const Gdi::Color colour = IsNotch(d.FrameType)      ? LightGrey
                                      : d.Selected != FlagFalse ? ColorSettings.Borders
                                                                : DarkGrey;
            p.SetColors(colour, colour);
            const double hw = (d.Right - d.Left) / 2.0, hh = (d.Bottom - d.Top) / 2.0;
            const auto disc = [&](double u, double v, double r) {
                p.Ellipse(X(u), Y(v), static_cast<float>(r * z), static_cast<float>(r * z));
            };
            double left = d.Left, top = d.Top, right = d.Right, bottom = d.Bottom;
            switch (d.FrameType) {
            // An upright slot is two discs and a box between their centres: 400 wide and 1000 high
            // gives discs of radius 200 and a box 600 high. The continue statements in this switch
            // go on with the next drilling, so the box after the switch is skipped.
            case -5:
                disc(d.Left + hw, d.Top + hw, hw);
                disc(d.Left + hw, d.Bottom - hw, hw);
                p.Box(X(d.Left), Y(d.Top + hw), X(d.Right), Y(d.Bottom - hw));
                continue;
            case -4:
                disc(d.Left + hh, d.Top + hh, hh);
                disc(d.Right - hh, d.Top + hh, hh);
                p.Box(X(d.Left + hh), Y(d.Top), X(d.Right - hh), Y(d.Bottom));
                continue;
            // A straight indent edge would leave a gap against the curve of the circle. With a
            // circle 1000 high, c is 500, and a top indent from -100 to 0 is painted from -100 to
            // 500.
            case 3:
                bottom += c;
                break;
            case 5:
                top -= c;
                break;
            case 7:
                right += c;
                break;
            case 9:
                left -= c;
                break;
            default:
                break;
            }
            // The other negative codes are drawn as ellipses with their own half width and half
            // height; one of zero width is skipped.
            if (d.FrameType < 0) {
                if (hw != 0)
                    p.Ellipse(X(d.Left + hw), Y(d.Top + hh), static_cast<float>(hw * z),
                              static_cast<float>(hh * z));
                continue;
            }
            p.Box(X(left), Y(top), X(right), Y(bottom));
        }

        const int16_t t0 = items[0].FrameType;
        if (items[0].Selected != FlagFalse && (t0 == -2 || t0 == -3)) {
            p.SetOutline(Red);
            p.SetFillSolid(false);
            p.SetWidth(1);
            const auto mark = [&](const LayoutComponent& d) {
                // The radius is half the cut-out's diagonal, so the ring passes through its
                // corners: 60 by 80 gives 50, then scaled by the zoom.
                const double rho = std::hypot((d.Right - d.Left) / 2.0, (d.Bottom - d.Top) / 2.0) * z;
                p.Ellipse(X((d.Left + d.Right) / 2.0), Y((d.Top + d.Bottom) / 2.0), static_cast<float>(rho),
                          static_cast<float>(rho));
            };
            for (size_t i = 1; i < items.size(); ++i)
                mark(items[i]);
            // Index 0 is the base, which gets no ring of its own. A picked cut-out is ringed a
            // second time with the thicker line.
            if (selection.index > 0 && static_cast<size_t>(selection.index) < items.size()) {
                p.SetWidth(2);
                mark(items[static_cast<size_t>(selection.index)]);
            }
        }
    }
    KeepState(p);
    host_.CanvasChanged();
}

} // namespace LayoutEditors
