/*
 * Edits the component lists of a label layout in place: selecting, aligning, copying, inserting
 * and deleting. A text area names its frame by position in Shapes, so taking a single shape out
 * goes through RemoveShape, which renumbers those links, and SyncFrameShape copies a moved text
 * area's rectangle to its frame. The removing functions also switch a list's flag off once it is
 * empty; the inserting ones leave the flags to the caller. AlignSelected gathers the selected
 * components, has AlignComponents move them and then brings the frames along.
 */
#include "layouteditors/WorkingLayout.h"

#include "data/CheckedMath.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace LayoutEditors {

namespace {

using CheckedMath::Round;

// Also the predicate for erasing drillings. Radial markings are a type of their own, so their flag
// is compared directly elsewhere.
bool IsSelected(const LayoutComponent& c) {
    return c.Selected != FlagFalse;
}

// Removes the entry; the array's flag goes off when it was the last one.
template <class Entry> void RemoveAt(std::vector<Entry>& list, size_t index, Flag& hasFlag) {
    // The index must be within the list; the entries behind it move down by one, so callers that
    // go on looping run backwards.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (list.empty())
        hasFlag = FlagFalse;
}

} // namespace

void Deselect(LabelLayout& layout) {
    for (auto* list : {&layout.Markings, &layout.Shapes, &layout.Separators})
        for (LayoutComponent& c : *list)
            c.Selected = FlagFalse;
    for (LayoutRadialMarking& r : layout.RadialMarkings)
        r.Selected = FlagFalse;
}

void SyncFrameShape(LabelLayout& layout, const LayoutComponent& m) {
    // -1 means no frame; an index past the end of Shapes is ignored in the same way.
    if (m.FrameShape < 0 || static_cast<size_t>(m.FrameShape) >= layout.Shapes.size())
        return;
    LayoutComponent& frame = layout.Shapes[static_cast<size_t>(m.FrameShape)];
    frame.Left = m.Left;
    frame.Right = m.Right;
    frame.Top = m.Top;
    frame.Bottom = m.Bottom;
}

void AlignComponents(const std::vector<LayoutComponent*>& components, AlignCommand command,
                     const LabelLayout& layout, const CentredStart& centredStart) {
    // The search for the outermost edge starts at the label's size for Left and Top and at 0 for
    // Right and Bottom. Lefts of 300 and 500 on a label 4000 wide both become 300, while 4200 and
    // 4500 become 4000. Centring does not use this value.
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
    for (const LayoutComponent* c : components) {
        if (command == AlignCommand::Left)
            r = std::min(r, c->Left);
        else if (command == AlignCommand::Top)
            r = std::min(r, c->Top);
        else if (command == AlignCommand::Right)
            r = std::max(r, c->Right);
        else if (command == AlignCommand::Bottom)
            r = std::max(r, c->Bottom);
    }
    for (LayoutComponent* c : components) {
        // Width and height are taken before an edge changes, since the opposite edge is computed
        // from them.
        const int32_t w = c->Right - c->Left;
        const int32_t h = c->Bottom - c->Top;
        std::optional<int32_t> start;
        // An empty centredStart has to be tested first: calling an empty std::function throws.
        if (centredStart && (command == AlignCommand::HCenter || command == AlignCommand::VCenter))
            start = centredStart(*c, command);
        switch (command) {
        case AlignCommand::Left:
            c->Left = r;
            c->Right = CheckedMath::Add(r, w);
            break;
        case AlignCommand::Top:
            c->Top = r;
            c->Bottom = CheckedMath::Add(r, h);
            break;
        case AlignCommand::Right:
            c->Left = CheckedMath::Sub(r, w);
            c->Right = r;
            break;
        case AlignCommand::Bottom:
            c->Top = CheckedMath::Sub(r, h);
            c->Bottom = r;
            break;
        case AlignCommand::HCenter:
            // HCenter moves a component vertically: height 500 on a label 2000 high gives 750 to
            // 1250. VCenter does the same across the width.
            c->Top = start ? *start : Round((layout.LabelHeight - h) / 2.0);
            c->Bottom = start ? *start + h : Round((layout.LabelHeight + h) / 2.0);
            break;
        case AlignCommand::VCenter:
            c->Left = start ? *start : Round((layout.LabelWidth - w) / 2.0);
            c->Right = start ? *start + w : Round((layout.LabelWidth + w) / 2.0);
            break;
        }
    }
}

void AlignSelected(LabelLayout& layout, AlignCommand command) {
    // Pointers into the lists hold because AlignComponents moves components but neither adds nor
    // removes any.
    std::vector<LayoutComponent*> selected;
    for (auto* list : {&layout.Markings, &layout.Shapes, &layout.Separators})
        for (LayoutComponent& c : *list)
            if (IsSelected(c))
                selected.push_back(&c);
    AlignComponents(selected, command, layout, {});
    // Done after aligning, so a frame that was selected and aligned itself still ends on its text
    // area's rectangle.
    for (const LayoutComponent& m : layout.Markings)
        if (IsSelected(m) && m.FrameShape >= 0)
            SyncFrameShape(layout, m);
}

// Needs an index within Shapes. Removing shape 1 turns the frame links 0, 1 and 3 into 0, -1 and
// 2.
void RemoveShape(LabelLayout& layout, size_t index) {
    RemoveAt(layout.Shapes, index, layout.HasShapes);
    const auto removed = static_cast<int32_t>(index);
    for (LayoutComponent& m : layout.Markings) {
        if (m.FrameShape == removed)
            m.FrameShape = -1;
        else if (m.FrameShape > removed)
            --m.FrameShape;
    }
}

// Each list is walked from its end, so a removal does not shift the entries still to be visited.
// Shapes go before markings: a selected frame is then already gone and its text area's link is -1,
// so no other shape is removed in its place.
void DeleteSelected(LabelLayout& layout) {
    for (size_t i = layout.Separators.size(); i-- > 0;)
        if (IsSelected(layout.Separators[i]))
            RemoveAt(layout.Separators, i, layout.HasSeparators);
    for (size_t i = layout.Shapes.size(); i-- > 0;)
        if (IsSelected(layout.Shapes[i]))
            RemoveShape(layout, i);
    for (size_t i = layout.RadialMarkings.size(); i-- > 0;)
        if (layout.RadialMarkings[i].Selected != FlagFalse)
            RemoveAt(layout.RadialMarkings, i, layout.HasRadialMarkings);
    for (size_t i = layout.Markings.size(); i-- > 0;) {
        if (!IsSelected(layout.Markings[i]))
            continue;
        // The link is copied before RemoveShape resets it, and read afresh for each marking,
        // because earlier removals may have renumbered it. Markings keeps its length here, so i
        // still names the same text area below.
        if (const int32_t frame = layout.Markings[i].FrameShape;
            frame >= 0 && static_cast<size_t>(frame) < layout.Shapes.size())
            RemoveShape(layout, static_cast<size_t>(frame));
        RemoveAt(layout.Markings, i, layout.HasMarkings);
    }
}

// The frame links vanish together with the markings, so nothing needs renumbering.
void ClearComponents(LabelLayout& layout) {
    layout.Markings.clear();
    layout.RadialMarkings.clear();
    layout.Shapes.clear();
    layout.Separators.clear();
    layout.HasMarkings = layout.HasRadialMarkings = layout.HasShapes = layout.HasSeparators = FlagFalse;
}

void DeselectDrillings(LabelLayout& layout) {
    for (LayoutComponent& d : layout.Drillings)
        d.Selected = FlagFalse;
}

void DeleteSelectedDrillings(LabelLayout& layout) {
    std::erase_if(layout.Drillings, IsSelected);
    layout.HasDrillings = layout.Drillings.empty() ? FlagFalse : FlagTrue;
}

void ClearDrillings(LabelLayout& layout) {
    layout.Drillings.clear();
    layout.HasDrillings = FlagFalse;
}

// Compares with the innerRadius argument, not with the marking's own field. Among 900, 700 and
// 400, a new 700 goes to index 2, behind its equal; an empty list gives 0.
size_t InsertRadialMarking(LabelLayout& layout, const LayoutRadialMarking& marking, double innerRadius) {
    auto& list = layout.RadialMarkings;
    size_t place = list.size();
    while (place > 0 && list[place - 1].InnerRadius < innerRadius)
        --place;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), marking);
    return place;
}

LayoutComponent& AppendCopy(std::vector<LayoutComponent>& list, size_t index) {
    // Copied by value, since push_back may move the list's storage; at() throws on a bad index
    // before anything changes. The returned reference lasts only until the list grows again or
    // loses entries.
    LayoutComponent copy = list.at(index);
    list[index].Selected = FlagFalse;
    copy.Selected = FlagTrue;
    // Without this, an original and its copy would both name one frame, and moving either would
    // drag it along.
    copy.FrameShape = -1;
    list.push_back(copy);
    return list.back();
}

} // namespace LayoutEditors
