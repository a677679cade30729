// The drillings editor's mouse: picking, moving the picked drilling by the shared drag (a group's
// cut-outs with their base), drawing a new one as a
// rectangle; the alignment commands; what the coordinate boxes and the editing buttons show.

#include "layouteditors/DrillingEditor.h"

#include "data/CheckedMath.h"
#include "shell/NumberText.h"

#include <algorithm>

namespace LayoutEditors {

namespace {

using CheckedMath::Pi;
constexpr int32_t LeftButton = 1;
constexpr int32_t NoShift = 0;
constexpr int32_t CtrlKey = 2;

using CheckedMath::Round;

std::string Millimetres(double hundredths) {
    return NumberText::FormatHalfAway(hundredths / 100.0, 2);
}

bool IsGroup(const std::string& kind) {
    return kind == "Notched" || kind == "Indented";
}

} // namespace

const std::array<const char*, 8> DrillingCaptionNames = {
    "lblLeft", "lblTop", "lblCenterX", "lblCenterY", "lblWidth", "lblHeight", "lblDiameterX", "lblDiameterY"};

bool DrillingCaptionVisible(const DrillingCaptions& c, std::string_view name) {
    if (name == "lblLeft" || name == "lblTop")
        return c.show && !c.isCutout && c.positionAsLeftTop;
    if (name == "lblCenterX" || name == "lblCenterY")
        return c.show && !c.isCutout && !c.positionAsLeftTop;
    if (name == "lblWidth" || name == "lblHeight")
        return c.show && c.sizeAsWidthHeight;
    return c.show && !c.sizeAsWidthHeight;
}

bool DrillingBoxEnabled(const DrillingCaptions& c, int box) {
    return box <= 1 ? c.show && !c.isCutout : c.show;
}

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
        const double ux = step.dx / view.zoom, uy = step.dy / view.zoom;
        double depth = 0;
        if (selection.type == "Indented" && items.size() > 1) {
            const LayoutComponent& base = items[0];
            depth = Round(0.1 * (items[1].FrameType >= FirstSideCutout ? base.Right - base.Left
                                                                       : base.Bottom - base.Top));
        }
        return CheckSelection(d.Left + ux, d.Top + uy, d.Right + ux, d.Bottom + uy, depth) == FitsOutline;
    };
    const int32_t oldLeft = d.Left, oldTop = d.Top;
    if (!drag.Move(d, x, y, view.zoom, fits))
        return false;
    if (IsGroup(selection.type))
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
    DrawLayout();
    LayoutPainter p(host_.Canvas());
    RestoreState(p);
    UseRubberBandPen(p);
    band.Stretch(x, y);
    const RubberBand& b = band;
    if (choice != DrillingChoice::Rectangular) {
        const float hw = (b.right - b.left) / 2, hh = (b.bottom - b.top) / 2;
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
    p.Box(b.left, b.top, b.right, b.bottom);
    KeepState(p);
    host_.CanvasChanged();
    ShowRubberBandCoordinates();
}

std::vector<LayoutComponent*> DrillingEditor::Selection() {
    std::vector<LayoutComponent*> selected;
    for (LayoutComponent& d : layout.Drillings)
        if (d.Selected != FlagFalse)
            selected.push_back(&d);
    return selected;
}

void DrillingEditor::AfterAlign() {
    DrawLayout();
    ShowSelectedCoordinates();
}

void DrillingEditor::AlignEdge(int32_t LayoutComponent::*edge, bool horizontal, bool least) {
    RecordStep();
    int32_t ref = least ? Round(horizontal ? layout.LabelWidth : layout.LabelHeight) : 0;
    for (const LayoutComponent* d : Selection())
        ref = least ? std::min(ref, d->*edge) : std::max(ref, d->*edge);
    for (LayoutComponent* d : Selection()) {
        const int32_t by = ref - d->*edge;
        Shift(*d, horizontal ? by : 0, horizontal ? 0 : by);
    }
    AfterAlign();
}

void DrillingEditor::AlignLeft() {
    AlignEdge(&LayoutComponent::Left, true, true);
}

void DrillingEditor::AlignTop() {
    AlignEdge(&LayoutComponent::Top, false, true);
}

void DrillingEditor::AlignRight() {
    AlignEdge(&LayoutComponent::Right, true, false);
}

void DrillingEditor::AlignBottom() {
    AlignEdge(&LayoutComponent::Bottom, false, false);
}

void DrillingEditor::AlignHCenter() {
    if (layout.Drillings.empty())
        return;
    RecordStep();
    const LayoutComponent& base = layout.Drillings.front();
    for (LayoutComponent* d : Selection()) {
        const int32_t h = d->Bottom - d->Top;
        switch (d->FrameType) {
        case 2:
            d->Top = base.Top;
            break;
        case 3:
            d->Top = base.Top - h;
            break;
        case 4:
            d->Top = base.Bottom - h;
            break;
        case 5:
            d->Top = base.Bottom;
            break;
        default:
            d->Top = Round((layout.LabelHeight - h) / 2.0);
            d->Bottom = Round((layout.LabelHeight + h) / 2.0);
            continue;
        }
        d->Bottom = d->Top + h;
    }
    AfterAlign();
}

void DrillingEditor::AlignVCenter() {
    if (layout.Drillings.empty())
        return;
    RecordStep();
    const LayoutComponent& base = layout.Drillings.front();
    for (LayoutComponent* d : Selection()) {
        const int32_t w = d->Right - d->Left;
        switch (d->FrameType) {
        case 6:
            d->Left = base.Left;
            break;
        case 7:
            d->Left = base.Left - w;
            break;
        case 8:
            d->Left = base.Right - w;
            break;
        case 9:
            d->Left = base.Right;
            break;
        default:
            d->Left = Round((layout.LabelWidth - w) / 2.0);
            d->Right = Round((layout.LabelWidth + w) / 2.0);
            continue;
        }
        d->Right = d->Left + w;
    }
    AfterAlign();
}

void DrillingEditor::ShowCoordinateCaptions(bool show, bool sizeAsWidthHeight, bool positionAsLeftTop,
                                            bool isCutout) {
    host_.ShowCaptions({show, sizeAsWidthHeight, positionAsLeftTop, isCutout});
}

void DrillingEditor::ShowSelectedCoordinates() {
    if (selection.index >= 0 && static_cast<size_t>(selection.index) < layout.Drillings.size()) {
        const LayoutComponent& d = layout.Drillings[static_cast<size_t>(selection.index)];
        const int16_t t = d.FrameType;
        ShowCoordinateCaptions(true, t >= 0 || t <= -4, false, t > 0);
        host_.ShowCoordinates({Millimetres(d.Left + (d.Right - d.Left) / 2.0),
                               Millimetres(d.Top + (d.Bottom - d.Top) / 2.0), Millimetres(d.Right - d.Left),
                               Millimetres(d.Bottom - d.Top)});
        return;
    }
    ShowCoordinateCaptions(false, false, false, false);
    host_.ShowCoordinates({Millimetres(0), Millimetres(0), Millimetres(0), Millimetres(0)});
}

void DrillingEditor::ShowRubberBandCoordinates() {
    const bool rectangular = choice == DrillingChoice::Rectangular;
    ShowCoordinateCaptions(true, rectangular, true, false);
    const double k = view.zoom * 100;
    const auto mm = [k](double pixels) { return NumberText::FormatHalfAway(pixels / k, 2); };
    const RubberBand& b = band;
    host_.ShowCoordinates({mm(b.left - layout.FrameLeft), mm(b.top - layout.FrameTop), mm(b.right - b.left),
                           mm(b.bottom - b.top)});
}

void DrillingEditor::EnableEditButtons() {
    DrillingButtons b;
    b.copyComponent = selection.index >= 0 && !IsGroup(selection.type);
    b.deleteComponent = !selection.type.empty();
    b.deleteLayout = layout.HasDrillings != FlagFalse;
    b.alignEdges = !selection.type.empty() && selection.index < 0;
    b.alignCentres = !selection.type.empty();
    host_.SetEditButtons(b);
}

} // namespace LayoutEditors
