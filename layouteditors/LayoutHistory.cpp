/*
 * Steps the layout through its recorded history, clearing the selection first because its indices
 * refer to the layout being replaced.
 */
#include "layouteditors/LayoutHistory.h"

namespace LayoutEditors {

void StepHistory(UndoRedo::DesignerUndoForm& form, bool undo, LabelLayout& layout, LayoutSelection& selection,
                 const LayoutView& view) {
    selection.Clear();
    layout = undo ? UndoRedo::UndoDesigner(form, layout) : UndoRedo::RedoDesigner(form, layout);
    view.Place(layout);
}

} // namespace LayoutEditors
