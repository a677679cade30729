#pragma once
// The designer undo history as a layout editor steps through it, the same in both editors; each
// command records its step itself (UndoRedo::SaveDesignerUndoState) before it changes the layout.

#include "data/LabelLayout.h"
#include "layouteditors/LayoutSelection.h"
#include "layouteditors/LayoutView.h"
#include "model/DesignerUndo.h"

namespace LayoutEditors {

// A step back (undo) or forth: nothing selected, and the layout as recorded there placed at the
// view of now, since a step recorded before a zoom or a scroll holds the canvas of then.
void StepHistory(UndoRedo::DesignerUndoForm& form, bool undo, LabelLayout& layout, LayoutSelection& selection,
                 const LayoutView& view);

} // namespace LayoutEditors
