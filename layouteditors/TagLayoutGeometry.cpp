// The layout editor's geometry: canvas and layout units, the angle of a point around the outline's
// centre, the usable area, the acceptance tests of new and moved components, selecting what the
// hit test finds and the outline of the component being drawn.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "layouteditors/LayoutPainter.h"
#include "layouteditors/TagLayoutHits.h"

#include <algorithm>
#include <cmath>

namespace LayoutEditors {

namespace {

using CheckedMath::Pi;

using CheckedMath::Round;

} // namespace

int32_t TagLayoutEditor::ToLayoutX(double x) const {
    return Round(view.LayoutX(layout, x));
}

int32_t TagLayoutEditor::ToLayoutY(double y) const {
    return Round(view.LayoutY(layout, y));
}

// A length has no origin, so only the zoom counts: 50 pixels at zoom 0.1 are 500 units, or 5 mm.
int32_t TagLayoutEditor::ToLayoutLength(double length) const {
    return Round(length / view.zoom);
}

// Degrees counterclockwise from the right, although canvas y grows downwards. The arc tangent
// covers only half a turn, so the sign of dy picks the offset: dx 1, dy -1 gives -45 + 90 = 45,
// and dx 1, dy 1 gives 45 + 270 = 315. Just below the right-hand axis the result can round up to
// 360.
int32_t TagLayoutEditor::AngleOf(double x, double y) const {
    const double dx = x - layout.CenterX;
    const double dy = y - layout.CenterY;
    if (dy < 0)
        return Round(std::atan(dx / dy) * 180 / Pi + 90);
    if (dy > 0)
        return Round(std::atan(dx / dy) * 180 / Pi + 270);
    // On the horizontal axis dx / dy is undefined; the centre itself counts as 0 degrees.
    return dx < 0 ? 180 : 0;
}

// Adds the component under the point to the selection and does not clear an earlier one; MouseDown
// does that first unless Ctrl is held. Without a hit the selection stays as it is.
void TagLayoutEditor::SelectComponentAt(float x, float y) {
    host_.SetMeasureItemsVisible(false);
    const std::optional<ComponentHit> hit = ComponentAt(layout, view, x, y);
    if (!hit)
        return;
    *hit->selected = FlagTrue;
    if (selection.type.empty()) {
        selection.type = hit->type;
        selection.index = static_cast<int32_t>(hit->index);
        if (hit->measurable)
            ShowMeasureItems();
    } else {
        // "*" stands for a selection of several. Index -1 keeps typing and dragging from acting on
        // one of them, while the non-empty type still allows deleting and aligning.
        selection.type = "*";
        selection.index = -1;
    }
}

// Besides drawing, this leaves the band or the Pending values behind, which MouseUp tests and
// AddPendingComponent turns into the component.
void TagLayoutEditor::DrawRubberBand(float x, float y) {
    if (band.AtStart(x, y))
        return;
    DrawLayout();
    LayoutPainter p(host_.Canvas());
    UseRubberBandPen(p);
    const LabelLayout& l = layout;
    if (choice == ComponentChoice::RadialMarking) {
        const float r = static_cast<float>(std::hypot(x - l.CenterX, y - l.CenterY));
        // A ring of no width cannot be drawn, but the layout has just been repainted, so the
        // canvas still has to be shown.
        if (r == PressRadius) {
            host_.CanvasChanged();
            return;
        }
        // Dragging inwards or outwards from the press both give inner below outer.
        PendingInnerRadius = std::min(r, PressRadius);
        PendingOuterRadius = std::max(r, PressRadius);
        PendingDegreesBegin = AngleOf(x, y);
        if (PendingDegreesBegin != PendingDegreesEnd) {
            const double pressAngle = PendingDegreesEnd * Pi / 180;
            const double angle = PendingDegreesBegin * Pi / 180;
            const auto ray = [&](double a, double from, double to) {
                // The sine is subtracted because canvas y grows downwards.
                p.Line(static_cast<float>(l.CenterX + from * std::cos(a)),
                       static_cast<float>(l.CenterY - from * std::sin(a)),
                       static_cast<float>(l.CenterX + to * std::cos(a)),
                       static_cast<float>(l.CenterY - to * std::sin(a)));
            };
            // Both sides of the segment span the press radius and the mouse radius. With the press
            // at 100 and the mouse at 60, the first ray runs from 60 to 100 and the second from
            // 100 to 60.
            const bool inward = r < PressRadius;
            ray(pressAngle, inward ? PendingInnerRadius : PendingOuterRadius, PressRadius);
            ray(angle, inward ? PendingOuterRadius : PendingInnerRadius, r);
            p.Arc(l.CenterX, l.CenterY, PendingInnerRadius, PendingInnerRadius, angle, pressAngle);
            p.Arc(l.CenterX, l.CenterY, PendingOuterRadius, PendingOuterRadius, angle, pressAngle);
        }
    } else if (choice == ComponentChoice::Separator) {
        // A separator keeps its direction: from the press to the mouse.
        band.left = band.startX;
        band.top = band.startY;
        band.right = x;
        band.bottom = y;
        p.Line(band.startX, band.startY, x, y);
    } else {
        band.Stretch(x, y);
        if (choice == ComponentChoice::Ellipse)
            p.Ellipse((band.left + band.right) / 2, (band.top + band.bottom) / 2,
                      (band.right - band.left) / 2, (band.bottom - band.top) / 2);
        else
            p.Box(band.left, band.top, band.right, band.bottom);
    }
    host_.CanvasChanged();
    ShowRubberBandCoordinates();
}

} // namespace LayoutEditors
