// The layout editor's commands on the whole layout: stepping back and forth through the designer
// undo history.

#include "layouteditors/TagLayoutEditor.h"

namespace LayoutEditors {

void TagLayoutEditor::StepHistory(bool undo) {
    SelectedType.clear();
    SelectedIndex = -1;
    DragIndex = -1;
    layout = undo ? UndoRedo::UndoDesigner(host_.UndoForm(), layout)
                  : UndoRedo::RedoDesigner(host_.UndoForm(), layout);
    // A step recorded before a zoom or a scroll holds the canvas of then: drawn at the current scale.
    ComputeViewGeometry();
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
