// The layout editor's buttons on the selected components and on the whole layout: the six aligns,
// copying and deleting components, clearing the layout, and stepping back and forth through the
// designer undo history. Each records a designer undo step before it changes anything.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"
#include "layouteditors/LayoutHistory.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace LayoutEditors {

namespace {

using CheckedMath::Round;

bool IsSelected(const LayoutComponent& c) {
    return c.Selected != FlagFalse;
}

// Removes the entry; the array's flag goes off when it was the last one.
template <class Entry> void RemoveAt(std::vector<Entry>& list, size_t index, Flag& hasFlag) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (list.empty())
        hasFlag = FlagFalse;
}

} // namespace

void TagLayoutEditor::Align(AlignCommand command) {
    UndoRedo::SaveDesignerUndoState(host_.UndoForm(), layout);
    const std::array<std::vector<LayoutComponent>*, 3> lists = {&layout.Markings, &layout.Shapes,
                                                                &layout.Separators};
    int32_t r = 0;
    switch (command) {
    case AlignCommand::Left:
        r = Round(layout.LabelWidth);
        break;
    case AlignCommand::Top:
        r = Round(layout.LabelHeight);
        break;
    default:
        break;
    }
    for (const auto* list : lists)
        for (const LayoutComponent& c : *list) {
            if (!IsSelected(c))
                continue;
            if (command == AlignCommand::Left)
                r = std::min(r, c.Left);
            else if (command == AlignCommand::Top)
                r = std::min(r, c.Top);
            else if (command == AlignCommand::Right)
                r = std::max(r, c.Right);
            else if (command == AlignCommand::Bottom)
                r = std::max(r, c.Bottom);
        }
    for (auto* list : lists)
        for (LayoutComponent& c : *list) {
            if (!IsSelected(c))
                continue;
            const int32_t w = c.Right - c.Left;
            const int32_t h = c.Bottom - c.Top;
            switch (command) {
            case AlignCommand::Left:
                c.Left = r;
                c.Right = r + w;
                break;
            case AlignCommand::Top:
                c.Top = r;
                c.Bottom = r + h;
                break;
            case AlignCommand::Right:
                c.Left = r - w;
                c.Right = r;
                break;
            case AlignCommand::Bottom:
                c.Top = r - h;
                c.Bottom = r;
                break;
            case AlignCommand::HCenter:
                c.Top = Round((layout.LabelHeight - h) / 2.0);
                c.Bottom = Round((layout.LabelHeight + h) / 2.0);
                break;
            case AlignCommand::VCenter:
                c.Left = Round((layout.LabelWidth - w) / 2.0);
                c.Right = Round((layout.LabelWidth + w) / 2.0);
                break;
            }
            if (list == &layout.Markings && c.FrameShape >= 0)
                SyncFrameShape(c);
        }
    DrawLayout();
    ShowSelectedCoordinates();
}

void TagLayoutEditor::CopyComponent() {
    UndoRedo::SaveDesignerUndoState(host_.UndoForm(), layout);
    LastX = 0;
    LastY = 0;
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
    LayoutComponent& original = (*list)[static_cast<size_t>(selection.index)];
    LayoutComponent copy = original;
    original.Selected = FlagFalse;
    copy.Selected = FlagTrue;
    if (list == &layout.Markings && copy.FrameShape >= 0) {
        layout.Shapes.push_back({FlagFalse, 0, -1, copy.Left, copy.Top, copy.Right, copy.Bottom});
        layout.HasShapes = FlagTrue;
        copy.FrameShape = static_cast<int32_t>(layout.Shapes.size() - 1);
    } else {
        copy.FrameShape = -1;
    }
    list->push_back(copy);
    selection.index = static_cast<int32_t>(list->size() - 1);

    const auto d = static_cast<float>(100 * view.zoom);
    std::vector<std::pair<float, float>> tries;
    if (list == &layout.Separators) {
        const bool steep = std::abs(copy.Right - copy.Left) < std::abs(copy.Bottom - copy.Top);
        tries = steep ? std::vector<std::pair<float, float>>{{d, 0}, {-d, 0}}
                      : std::vector<std::pair<float, float>>{{0, d}, {0, -d}};
    } else {
        tries = {{d, d}, {0, d}, {d, 0}, {0, -d}, {-d, 0}};
    }
    for (const auto& [dx, dy] : tries) {
        LastX = 0;
        LastY = 0;
        bool moved = false;
        MoveComponent(list->back(), dx, dy, moved);
        if (moved)
            return;
    }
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
    size_t place = list.size();
    while (place > 0 && list[place - 1].InnerRadius < copy.InnerRadius)
        --place;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), copy);
    selection.index = static_cast<int32_t>(place);
    DrawLayout();
    ShowSelectedCoordinates();
}

void TagLayoutEditor::RemoveShape(size_t index) {
    RemoveAt(layout.Shapes, index, layout.HasShapes);
    const auto removed = static_cast<int32_t>(index);
    for (LayoutComponent& m : layout.Markings) {
        if (m.FrameShape == removed)
            m.FrameShape = -1;
        else if (m.FrameShape > removed)
            --m.FrameShape;
    }
}

void TagLayoutEditor::DeleteComponents() {
    UndoRedo::SaveDesignerUndoState(host_.UndoForm(), layout);
    for (size_t i = layout.Separators.size(); i-- > 0;)
        if (IsSelected(layout.Separators[i]))
            RemoveAt(layout.Separators, i, layout.HasSeparators);
    for (size_t i = layout.Shapes.size(); i-- > 0;)
        if (IsSelected(layout.Shapes[i]))
            RemoveShape(i);
    for (size_t i = layout.RadialMarkings.size(); i-- > 0;)
        if (layout.RadialMarkings[i].Selected != FlagFalse)
            RemoveAt(layout.RadialMarkings, i, layout.HasRadialMarkings);
    for (size_t i = layout.Markings.size(); i-- > 0;) {
        if (!IsSelected(layout.Markings[i]))
            continue;
        if (const int32_t frame = layout.Markings[i].FrameShape;
            frame >= 0 && static_cast<size_t>(frame) < layout.Shapes.size())
            RemoveShape(static_cast<size_t>(frame));
        RemoveAt(layout.Markings, i, layout.HasMarkings);
    }
    ResetSelectionView();
    host_.ShowCoordinates({});
}

void TagLayoutEditor::DeleteLayout() {
    UndoRedo::SaveDesignerUndoState(host_.UndoForm(), layout);
    layout.Markings.clear();
    layout.RadialMarkings.clear();
    layout.Shapes.clear();
    layout.Separators.clear();
    layout.HasMarkings = layout.HasRadialMarkings = layout.HasShapes = layout.HasSeparators = FlagFalse;
    ResetSelectionView();
    host_.ShowCoordinates({});
}

void TagLayoutEditor::StepHistory(bool undo) {
    LayoutEditors::StepHistory(host_.UndoForm(), undo, layout, selection, view);
    DrawLayout();
    host_.SetMeasureItemsVisible(false);
    host_.ShowCoordinates({});
    UpdateButtons();
}

void TagLayoutEditor::Undo() {
    StepHistory(true);
}

void TagLayoutEditor::Redo() {
    StepHistory(false);
}

} // namespace LayoutEditors
