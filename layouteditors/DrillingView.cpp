// The drillings editor's view: the zoom steps and scrolling over the shared view, and stepping
// through the designer undo history.

#include "layouteditors/DrillingEditor.h"

#include "layouteditors/LayoutHistory.h"

namespace LayoutEditors {

int32_t DrillingEditor::WindowWidthTwips() const {
    return view.WindowWidthTwips(layout.LabelWidth);
}

int32_t DrillingEditor::ScrollMaximum(int32_t clientHeight) const {
    return view.ScrollMaximum(clientHeight);
}

void DrillingEditor::ScrollTo(int32_t position) {
    view.ScrollTo(position);
    // The new position reaches the drawing only through Place, which therefore comes between the
    // scroll and DrawLayout.
    view.Place(layout);
    DrawLayout();
}

void DrillingEditor::AfterZoom() {
    // The zoom has already changed here; the layout is placed again before drawing, or it would be
    // painted with the old zoom's coordinates.
    view.Place(layout);
    DrawLayout();
    host_.SetZoomButtons(view.buttons.enlarge, view.buttons.reduce);
}

void DrillingEditor::Enlarge() {
    view.Enlarge();
    AfterZoom();
}

void DrillingEditor::Reduce() {
    view.Reduce();
    AfterZoom();
}

void DrillingEditor::StepHistory(bool undo) {
    // The namespace is spelled out because the member of the same name hides the free function and
    // would be found instead.
    LayoutEditors::StepHistory(host_.UndoForm(), undo, layout, selection, view);
    DrawLayout();
    recordUndo = false;
    ShowCoordinateCaptions(false, false, false, false);
    UpdateDrillingOptions();
    EnableEditButtons();
}

void DrillingEditor::Undo() {
    StepHistory(true);
}

void DrillingEditor::Redo() {
    StepHistory(false);
}

} // namespace LayoutEditors
