#pragma once
// The stored layouts of the design element's labels, as the designers ask about them before they
// change a group's geometry and delete them once the operator agreed.

namespace TagDesigning {

// Whether any label of the design element carries a layout; false with skip (a new group has none).
bool HasAnyLabelLayout(bool skip);
// Whether the current label carries one; false with skip.
bool HasLabelLayout(bool skip);

// Deletes the stored markings, radial markings, shapes and separators of the element's labels that
// carry a layout and clears their flags. Counted are the stored labels named "<part>\<element>" of the
// design element, and never more than the design element holds.
void ResetLabelLayouts();

// Deletes the current label's stored components and drillings and gives it back its plain type, in
// one transaction of the user file; true when it was committed. A failing step has shown its own box
// and rolled everything back. The label in memory is left for the caller's rebuild.
bool ResetSelectedLabelLayout();

// Before a geometry change of the current label is stored: a layout it carries would not fit, so the
// operator is asked (msg120, No by default) and the layout is deleted. True when the change may be
// stored: no geometry change, no layout (none with skip), or the layout is gone.
bool LayoutMayGo(bool skip, bool geometryChanged);

} // namespace TagDesigning
