/*
 * Carries out zoom, scroll and history steps in one order: change the view or layout, place the
 * layout in the view, draw it, then update controls where needed.
 */
#include "layouteditors/LayoutEditorRules.h"

namespace LayoutEditors {

void LayoutEditorRules::AfterZoom() {
    view.Place(layout);
    DrawLayout();
    ShowZoomButtons();
}

void LayoutEditorRules::Enlarge() {
    view.Enlarge();
    AfterZoom();
}

void LayoutEditorRules::Reduce() {
    view.Reduce();
    AfterZoom();
}

int32_t LayoutEditorRules::WindowWidthTwips() const {
    return view.WindowWidthTwips(layout.LabelWidth);
}

int32_t LayoutEditorRules::ScrollMaximum(int32_t clientHeight) const {
    return view.ScrollMaximum(clientHeight);
}

void LayoutEditorRules::ScrollTo(int32_t position) {
    view.ScrollTo(position);
    view.Place(layout);
    DrawLayout();
}

void LayoutEditorRules::StepHistory(bool undo) {
    UndoRedo::DesignerUndoForm& form = window_.UndoForm();
    // Cleared first, because its index refers to the drillings of the layout about to be replaced.
    selection.Clear();
    layout = undo ? UndoRedo::UndoDesigner(form, layout) : UndoRedo::RedoDesigner(form, layout);
    // Recorded canvas coordinates may belong to another zoom or scroll.
    view.Place(layout);
    DrawLayout();
    AfterStep();
}

void LayoutEditorRules::Undo() {
    StepHistory(true);
}

void LayoutEditorRules::Redo() {
    StepHistory(false);
}

} // namespace LayoutEditors
