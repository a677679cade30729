// The drillings editor's buttons on the selected drillings and on all of them: the six aligns (a
// cut-out centred across its base keeping to its side of it), copying and deleting, clearing the
// drillings, and what follows a step through the designer undo history; what the coordinate boxes
// and the editing buttons show. Each command records a designer undo step before it changes anything.

#include "layouteditors/DrillingEditor.h"

#include "layouteditors/WorkingLayout.h"
#include "shell/NumberText.h"

namespace LayoutEditors {

namespace {

std::string Millimetres(double hundredths) {
    return NumberText::FormatHalfAway(hundredths / 100.0, 2);
}

// A cut-out of a notched or indented circle centred across the circle stays on its side: cut-outs
// 2 to 5 on the top or bottom side for HCenter, 6 to 9 on the left or right side for VCenter; in
// each four a notch (inside the circle) and an indent (outside it) on the near side, then on the far
// side. Its new top or left; nullopt for a drilling centred on the label.
std::optional<int32_t> CutoutStart(const LayoutComponent& base, const LayoutComponent& d,
                                   AlignCommand command) {
    const bool across = command == AlignCommand::VCenter;
    if (d.FrameType < 2 || d.FrameType > 9 || (d.FrameType >= FirstSideCutout) != across)
        return std::nullopt;
    const int32_t size = across ? d.Right - d.Left : d.Bottom - d.Top;
    const int32_t nearSide = across ? base.Left : base.Top;
    const int32_t farSide = across ? base.Right : base.Bottom;
    switch ((d.FrameType - 2) % 4) {
    case 0:
        return nearSide;
    case 1:
        return nearSide - size;
    case 2:
        return farSide - size;
    default:
        return farSide;
    }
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

void DrillingEditor::CopyComponent() {
    if (selection.index < 0 || static_cast<size_t>(selection.index) >= layout.Drillings.size())
        return;
    RecordStep();
    AppendCopy(layout.Drillings, static_cast<size_t>(selection.index));
    selection.index = static_cast<int32_t>(layout.Drillings.size()) - 1;
    if (drag.PlaceCopy(CopyOffsets(view.zoom),
                       [this](float dx, float dy) { return MoveSelectedComponent(dx, dy); }))
        return;
    DrawLayout();
    ShowSelectedCoordinates();
}

void DrillingEditor::DeleteComponent() {
    RecordStep();
    DeleteSelectedDrillings(layout);
    ResetSelection();
    UpdateDrillingOptions();
    ShowCoordinateCaptions(false, false, false, false);
}

void DrillingEditor::DeleteLayout() {
    RecordStep();
    ClearDrillings(layout);
    ResetSelection();
    UpdateDrillingOptions();
    ShowCoordinateCaptions(false, false, false, false);
}

void DrillingEditor::AfterStep() {
    recordUndo = false;
    ShowCoordinateCaptions(false, false, false, false);
    UpdateDrillingOptions();
    EnableEditButtons();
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

void DrillingEditor::Align(AlignCommand command) {
    RecordStep();
    AlignComponents(Selection(), command, layout, [this](const LayoutComponent& d, AlignCommand centred) {
        return CutoutStart(layout.Drillings.front(), d, centred);
    });
    AfterAlign();
}

void DrillingEditor::AlignLeft() {
    Align(AlignCommand::Left);
}

void DrillingEditor::AlignTop() {
    Align(AlignCommand::Top);
}

void DrillingEditor::AlignRight() {
    Align(AlignCommand::Right);
}

void DrillingEditor::AlignBottom() {
    Align(AlignCommand::Bottom);
}

void DrillingEditor::AlignHCenter() {
    if (!layout.Drillings.empty())
        Align(AlignCommand::HCenter);
}

void DrillingEditor::AlignVCenter() {
    if (!layout.Drillings.empty())
        Align(AlignCommand::VCenter);
}

void DrillingEditor::ShowCoordinateCaptions(bool show, bool sizeAsWidthHeight, bool positionAsLeftTop,
                                            bool isCutout) {
    host_.ShowCaptions({show, sizeAsWidthHeight, positionAsLeftTop, isCutout});
}

void DrillingEditor::ShowSelectedCoordinates() {
    if (selection.index >= 0 && static_cast<size_t>(selection.index) < layout.Drillings.size()) {
        const int16_t t = layout.Drillings[static_cast<size_t>(selection.index)].FrameType;
        ShowCoordinateCaptions(true, t >= 0 || t <= -4, false, t > 0);
    } else {
        ShowCoordinateCaptions(false, false, false, false);
    }
    host_.ShowCoordinates(SelectedCoordinates());
}

std::array<std::string, DrillingBoxCount> DrillingEditor::SelectedCoordinates() const {
    if (selection.index < 0 || static_cast<size_t>(selection.index) >= layout.Drillings.size())
        return {Millimetres(0), Millimetres(0), Millimetres(0), Millimetres(0)};
    const LayoutComponent& d = layout.Drillings[static_cast<size_t>(selection.index)];
    return {Millimetres(d.Left + (d.Right - d.Left) / 2.0), Millimetres(d.Top + (d.Bottom - d.Top) / 2.0),
            Millimetres(d.Right - d.Left), Millimetres(d.Bottom - d.Top)};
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
    b.copyComponent = selection.index >= 0 && !IsGroupKind(selection.type);
    b.deleteComponent = !selection.type.empty();
    b.deleteLayout = layout.HasDrillings != FlagFalse;
    b.alignEdges = !selection.type.empty() && selection.index < 0;
    b.alignCentres = !selection.type.empty();
    host_.SetEditButtons(b);
}

} // namespace LayoutEditors
