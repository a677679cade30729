/*
 * Keeps undo and redo in one ring, where each step stores a single layout that swaps sides as it
 * is used. A save stores the layout from before a change; an undo trades it for the editor's
 * present layout, and a redo trades it back. designerUndoIndex marks the newest undoable step, -1
 * before the first save, and the flags Valid and Redoable say which way a step can go.
 */
#include "model/DesignerUndo.h"
#include "model/ProjectState.h"

#include "model/UndoRing.h"

#include <utility>
#include <vector>

namespace UndoRedo {

namespace {

DesignerUndoStep& Step(int32_t index) {
    return designerUndo[static_cast<size_t>(index)];
}

void ClearSelected(std::vector<LayoutComponent>& items, Flag has) {
    if (has == FlagFalse)
        return;
    for (auto& item : items)
        item.Selected = FlagFalse;
}

// Puts the editor's layout into the step and hands the step's layout back.
LabelLayout Exchange(DesignerUndoStep& step, const LabelLayout& layout) {
    // ClearDesignerSelection works on the step at designerUndoIndex, so that index must already
    // point to the step passed in.
    LabelLayout result = std::exchange(step.State, layout);
    ClearDesignerSelection();
    return result;
}

} // namespace

void InitDesignerUndo(DesignerUndoForm& form) {
    designerUndo = {};
    designerUndoIndex = -1;
    form.SetControlEnabled("cmdUndo", false);
    form.SetControlEnabled("cmdRedo", false);
}

void ClearDesignerSelection() {
    if (designerUndoIndex < 0)
        return;
    LabelLayout& state = Step(designerUndoIndex).State;
    ClearSelected(state.Markings, state.HasMarkings);
    ClearSelected(state.Shapes, state.HasShapes);
    ClearSelected(state.Separators, state.HasSeparators);
    ClearSelected(state.Drillings, state.HasDrillings);
}

void SaveDesignerUndoState(DesignerUndoForm& form, const LabelLayout& layout) {
    designerUndoIndex = RingNext(designerUndoIndex, DesignerUndoSteps);
    auto& step = Step(designerUndoIndex);
    step.Valid = FlagTrue;
    step.State = layout;
    ClearDesignerSelection();
    // A new change starts a new branch, so no undone step may be redone after it.
    for (auto& entry : designerUndo)
        entry.Redoable = FlagFalse;
    form.SetControlEnabled("cmdUndo", true);
    form.SetControlEnabled("cmdRedo", false);
}

LabelLayout UndoDesigner(DesignerUndoForm& form, const LabelLayout& layout) {
    // Valid also ends the walk back round the ring: after twenty undos the index meets a step
    // already undone.
    if (designerUndoIndex < 0 || Step(designerUndoIndex).Valid == FlagFalse)
        return layout;
    auto& step = Step(designerUndoIndex);
    step.Valid = FlagFalse;
    step.Redoable = FlagTrue;
    LabelLayout result = Exchange(step, layout);
    // Moves only after the exchange, which still needs the index on this step.
    designerUndoIndex = RingPrevious(designerUndoIndex, DesignerUndoSteps);
    form.SetControlEnabled("cmdUndo", Step(designerUndoIndex).Valid != FlagFalse);
    form.SetControlEnabled("cmdRedo", true);
    return result;
}

LabelLayout RedoDesigner(DesignerUndoForm& form, const LabelLayout& layout) {
    // The step after the index is the one undone last; with layout A saved and B in the editor,
    // undo returned A and left B here for redo.
    const int32_t index = RingNext(designerUndoIndex, DesignerUndoSteps);
    if (Step(index).Redoable == FlagFalse)
        return layout;
    designerUndoIndex = index;
    auto& step = Step(designerUndoIndex);
    step.Redoable = FlagFalse;
    step.Valid = FlagTrue;
    LabelLayout result = Exchange(step, layout);
    form.SetControlEnabled("cmdUndo", true);
    form.SetControlEnabled("cmdRedo",
                           Step(RingNext(designerUndoIndex, DesignerUndoSteps)).Redoable != FlagFalse);
    return result;
}

} // namespace UndoRedo
