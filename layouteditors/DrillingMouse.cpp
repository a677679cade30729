// The drillings editor's mouse: picking, moving the picked drilling by the shared drag (a group's
// cut-outs with their base), drawing a new one as a rectangle.

#include "layouteditors/DrillingEditor.h"

#include "data/CheckedMath.h"

namespace LayoutEditors {

namespace {

using CheckedMath::Pi;
// Compared as whole values, not tested as bits, so a move with a second button or key held does
// not match.
constexpr int32_t LeftButton = 1;
constexpr int32_t NoShift = 0;
constexpr int32_t CtrlKey = 2;

using CheckedMath::Round;

} // namespace

// The pick comes first, as its result decides what a plain press starts: a drag when one drilling
// is picked, a rubber band when the point is free and inside the outline, otherwise neither. A
// Ctrl press keeps the earlier selection and only adds to it.
void DrillingEditor::MouseDown(int32_t button, int32_t shift, float x, float y) {
    if (button != LeftButton || x <= view.LineSeparatorX())
        return;
    if (shift != CtrlKey)
        ClearSelection();
    SelectComponentAt(x, y);
    if (shift == NoShift) {
        if (selection.index >= 0) {
            drag.HoldAt(x, y);
        } else if (circularEnabled &&
                   IsPointInOutline(layout, view.margin, view.LayoutX(layout, x), view.LayoutY(layout, y),
                                    choice == DrillingChoice::Rectangular)) {
            drawing = true;
            host_.SetCrossCursor(true);
            if (!selection.type.empty())
                ClearSelection();
            band.Start(x, y);
        } else {
            drawing = false;
            host_.SetCrossCursor(false);
        }
    }
    DrawLayout();
    ShowSelectedCoordinates();
    EnableEditButtons();
}

void DrillingEditor::MouseMove(int32_t buttons, int32_t shift, float x, float y) {
    if (buttons != LeftButton || shift != NoShift)
        return;
    if (selection.index >= 0 && static_cast<size_t>(selection.index) < layout.Drillings.size()) {
        const LayoutComponent& picked = layout.Drillings[static_cast<size_t>(selection.index)];
        // Cut-outs move only with their base.
        if (locked || picked.FrameType > 0)
            return;
        // The first move only marks the drag as begun. The held point stays at the press, so the
        // next move covers the whole distance from there.
        if (selection.dragIndex == -1)
            selection.dragIndex = selection.index;
        else
            MoveSelectedComponent(x, y);
    } else if (drawing) {
        selection.dragIndex = -1;
        DrawRubberBand(x, y);
    }
}

void DrillingEditor::MouseUp() {
    if (drawing) {
        // A press without a stretch creates nothing, and the canvas needs no redraw because no
        // band was drawn over it.
        if (!band.Stretched()) {
            drawing = false;
            host_.SetCrossCursor(false);
            return;
        }
        CreateFromRectangle(band.left, band.top, band.right, band.bottom);
    }
    drawing = false;
    host_.SetCrossCursor(false);
    DrawLayout();
    ShowSelectedCoordinates();
    UpdateDrillingOptions();
    EnableEditButtons();
}

// Indented drillings are checked with their rectangle widened on each side by indentDepth: edges
// 100 to 300 with a depth of 20 are tested as 80 to 320. Kinds other than rectangles and ovals go
// through the round check.
int32_t DrillingEditor::CheckSelection(double left, double top, double right, double bottom,
                                       double indentDepth) const {
    if (selection.type == "Rectangle" || selection.type == "Oval")
        return CheckRectangleInOutline(layout, view.margin, left, top, right, bottom);
    if (selection.type == "Indented")
        return CheckRoundInOutline(layout, view.margin, left - indentDepth, top - indentDepth,
                                   right + indentDepth, bottom + indentDepth);
    return CheckRoundInOutline(layout, view.margin, left, top, right, bottom);
}

bool DrillingEditor::MoveSelectedComponent(float x, float y) {
    auto& items = layout.Drillings;
    if (selection.index < 0 || static_cast<size_t>(selection.index) >= items.size())
        return false;
    LayoutComponent& d = items[static_cast<size_t>(selection.index)];
    const auto fits = [&](PixelStep step) {
        // Pixels over zoom give layout units: 10 pixels at zoom 0.5 are 20, or 0.2 mm.
        const double ux = step.dx / view.zoom, uy = step.dy / view.zoom;
        double depth = 0;
        if (selection.type == "Indented" && items.size() > 1) {
            const LayoutComponent& base = items[0];
            // The first cut-out's type decides which side of the base counts: a tenth of its width
            // or of its height, so 400 gives a depth of 40.
            depth = Round(0.1 * (items[1].FrameType >= FirstSideCutout ? base.Right - base.Left
                                                                       : base.Bottom - base.Top));
        }
        return CheckSelection(d.Left + ux, d.Top + uy, d.Right + ux, d.Bottom + uy, depth) == FitsOutline;
    };
    // Kept so that the cut-outs follow by the shift the base really made after rounding, not by
    // the raw mouse step; otherwise they would drift from it.
    const int32_t oldLeft = d.Left, oldTop = d.Top;
    if (!drag.Move(d, x, y, view.zoom, fits))
        return false;
    if (IsGroupKind(selection.type))
        for (size_t i = 1; i < items.size(); ++i)
            Shift(items[i], d.Left - oldLeft, d.Top - oldTop);
    DrawLayout();
    ShowSelectedCoordinates();
    return true;
}

void DrillingEditor::Shift(LayoutComponent& d, int32_t dx, int32_t dy) {
    d.Left = CheckedMath::Add(d.Left, dx);
    d.Right = CheckedMath::Add(d.Right, dx);
    d.Top = CheckedMath::Add(d.Top, dy);
    d.Bottom = CheckedMath::Add(d.Bottom, dy);
}

void DrillingEditor::DrawRubberBand(float x, float y) {
    if (band.AtStart(x, y))
        return;
    // Painting the layout again wipes the band of the previous move.
    DrawLayout();
    LayoutPainter p(host_.Canvas());
    RestoreState(p);
    UseRubberBandPen(p);
    band.Stretch(x, y);
    const RubberBand& b = band;
    if (choice != DrillingChoice::Rectangular) {
        const float hw = (b.right - b.left) / 2, hh = (b.bottom - b.top) / 2;
        // An oval's end arcs take half the shorter side as radius: a band of 100 by 40 gets radius
        // 20, centred 20 pixels in from the left and right ends. In a square band the two halves
        // meet as a circle.
        if (choice == DrillingChoice::Oval && hw > hh) {
            p.Arc(b.left + hh, b.top + hh, hh, hh, Pi / 2, 3 * Pi / 2);
            p.Arc(b.right - hh, b.top + hh, hh, hh, 3 * Pi / 2, Pi / 2);
        } else if (choice == DrillingChoice::Oval) {
            p.Arc(b.left + hw, b.top + hw, hw, hw, 0, Pi);
            p.Arc(b.left + hw, b.bottom - hw, hw, hw, Pi, 2 * Pi);
        } else {
            p.Ellipse(b.left + hw, b.top + hh, hw, hh);
        }
    }
    // Drawn for each choice: the band itself for a rectangle, the bounding box around an oval or
    // ellipse.
    p.Box(b.left, b.top, b.right, b.bottom);
    KeepState(p);
    host_.CanvasChanged();
    ShowRubberBandCoordinates();
}

} // namespace LayoutEditors
