#pragma once
// The working layout's rules, plain functions over the record the layout editors edit: which
// components are selected, a text area's frame following it, aligning, copying, deleting and
// inserting components and drillings, every kind's flag following its array. Positions in 1/100 mm
// from the first tag's top-left corner.

#include "data/LabelLayout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace LayoutEditors {

// The six align buttons.
enum class AlignCommand { Left, Top, Right, Bottom, HCenter, VCenter };

// Nothing selected: markings, radial markings, shapes and separators.
void Deselect(LabelLayout& layout);
// The frame of a text area (its FrameShape in Shapes) takes the text area's rectangle.
void SyncFrameShape(LabelLayout& layout, const LayoutComponent& marking);
// Where a component goes when it is centred: its new top (HCenter) or left (VCenter), or nullopt
// for the label's middle.
using CentredStart = std::function<std::optional<int32_t>(const LayoutComponent&, AlignCommand)>;
// The components, in their order, aligned by their edges (to the outermost edge among them, left and
// top from the label's size down), or centred across the label unless centredStart places them;
// their sizes kept. Not tested against the label.
void AlignComponents(const std::vector<LayoutComponent*>& components, AlignCommand command,
                     const LabelLayout& layout, const CentredStart& centredStart);
// The selected markings, shapes and separators aligned by AlignComponents; text areas take their
// frames along.
void AlignSelected(LabelLayout& layout, AlignCommand command);
// Removes a shape; text areas keep naming their own frames.
void RemoveShape(LabelLayout& layout, size_t index);
// Removes every selected component; a selected text area takes its frame with it.
void DeleteSelected(LabelLayout& layout);
// Removes every component but the drillings.
void ClearComponents(LabelLayout& layout);
// The drillings: none selected; the selected ones removed; all removed. HasDrillings follows.
void DeselectDrillings(LabelLayout& layout);
void DeleteSelectedDrillings(LabelLayout& layout);
void ClearDrillings(LabelLayout& layout);
// Inserts a radial marking where the list, ordered by inner radius from the largest, keeps its order:
// behind the last entry (seen from the end) whose inner radius is at least innerRadius. Its index.
size_t InsertRadialMarking(LabelLayout& layout, const LayoutRadialMarking& marking, double innerRadius);
// The component at index copied to the end of its list, selected in its original's place and
// without a frame; the copy.
LayoutComponent& AppendCopy(std::vector<LayoutComponent>& list, size_t index);

} // namespace LayoutEditors
