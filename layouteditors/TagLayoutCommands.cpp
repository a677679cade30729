// The layout editor's buttons on the selected components and on the whole layout: the six aligns,
// copying and deleting components, clearing the layout, and what follows a step through the
// designer undo history. Each records a designer undo step before it changes anything.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace LayoutEditors {

namespace {

using CheckedMath::Round;

} // namespace

void TagLayoutEditor::Align(AlignCommand command) {
    RecordStep();
    AlignSelected(layout, command);
    DrawLayout();
    ShowSelectedCoordinates();
}

void TagLayoutEditor::CopyComponent() {
    RecordStep();
    drag.HoldAt(0, 0);
    if (selection.type == "RadialMarking") {
        CopyRadialMarking();
        return;
    }
    std::vector<LayoutComponent>* list = nullptr;
    if (selection.type == "Marking")
        list = &layout.Markings;
    else if (selection.type == "Rectangle" || selection.type == "Ellipse")
        list = &layout.Shapes;
    else if (selection.type == "Separator")
        list = &layout.Separators;
    if (list == nullptr || selection.index < 0 || static_cast<size_t>(selection.index) >= list->size())
        return;
    const bool framed =
        list == &layout.Markings && (*list)[static_cast<size_t>(selection.index)].FrameShape >= 0;
    LayoutComponent& copy = AppendCopy(*list, static_cast<size_t>(selection.index));
    // A text area's copy has a frame of its own.
    if (framed) {
        layout.Shapes.push_back({FlagFalse, 0, -1, copy.Left, copy.Top, copy.Right, copy.Bottom});
        layout.HasShapes = FlagTrue;
        copy.FrameShape = static_cast<int32_t>(layout.Shapes.size() - 1);
    }
    selection.index = static_cast<int32_t>(list->size() - 1);

    PixelOffsets offsets = CopyOffsets(view.zoom);
    if (list == &layout.Separators) {
        const auto d = static_cast<float>(100 * view.zoom);
        const bool steep = std::abs(copy.Right - copy.Left) < std::abs(copy.Bottom - copy.Top);
        offsets = steep ? PixelOffsets{{d, 0}, {-d, 0}} : PixelOffsets{{0, d}, {0, -d}};
    }
    if (drag.PlaceCopy(offsets, [&](float dx, float dy) { return MoveComponent(list->back(), dx, dy); }))
        return;
    DrawLayout();
    ShowSelectedCoordinates();
}

void TagLayoutEditor::CopyRadialMarking() {
    auto& list = layout.RadialMarkings;
    if (selection.index < 0 || static_cast<size_t>(selection.index) >= list.size())
        return;
    LayoutRadialMarking& original = list[static_cast<size_t>(selection.index)];
    LayoutRadialMarking copy = original;
    original.Selected = FlagFalse;
    copy.Selected = FlagTrue;
    // Turned by 10 degrees, clockwise on the screen, within 1 to 360.
    const auto turned = [](int32_t degrees) { return degrees < 11 ? degrees + 350 : degrees - 10; };
    copy.DegreesBegin = turned(original.DegreesBegin);
    copy.DegreesEnd = turned(original.DegreesEnd);
    // 1 mm nearer the centre, else 1 mm outwards when that still fits the round area.
    int32_t shift = 0;
    if (original.InnerRadius - 100 >= 100)
        shift = -100;
    else if (layout.AreaRadiusX / view.zoom >= original.OuterRadius + 100)
        shift = 100;
    copy.InnerRadius += shift;
    copy.OuterRadius += shift;
    // The list stays ordered by inner radius, largest first: the copy goes behind the last entry
    // (seen from the end) whose inner radius is at least its own.
    const size_t place = InsertRadialMarking(layout, copy, copy.InnerRadius);
    selection.index = static_cast<int32_t>(place);
    DrawLayout();
    ShowSelectedCoordinates();
}

void TagLayoutEditor::DeleteComponents() {
    RecordStep();
    DeleteSelected(layout);
    ResetSelectionView();
    host_.ShowCoordinates({});
}

void TagLayoutEditor::DeleteLayout() {
    RecordStep();
    ClearComponents(layout);
    ResetSelectionView();
    host_.ShowCoordinates({});
}

void TagLayoutEditor::AfterStep() {
    host_.SetMeasureItemsVisible(false);
    host_.ShowCoordinates({});
    UpdateButtons();
}

} // namespace LayoutEditors
