#pragma once
// The undo history of the two layout editors: twenty LabelLayout copies used as a ring, driving the
// calling editor's Undo and Redo buttons. The stored copies carry no selection marks.

#include "data/LabelLayout.h"
#include "data/ProjectRecords.h"

#include <array>
#include <cstdint>
#include <string_view>

struct DesignerUndoStep {
    Flag Valid = FlagFalse;    // holds the layout from before its change
    Flag Redoable = FlagFalse; // holds the layout from after its change (put there by an undo)
    LabelLayout State;
};

namespace UndoRedo {

constexpr int32_t DesignerUndoSteps = 20;

// The editor whose buttons the history drives, reached by control name: "cmdUndo", "cmdRedo".
class DesignerUndoForm {
public:
    virtual ~DesignerUndoForm() = default;
    virtual void SetControlEnabled(std::string_view controlName, bool enabled) = 0;
};

// Empties the history; both buttons disabled.
void InitDesignerUndo(DesignerUndoForm& form);
// Records the layout from before a change.
void SaveDesignerUndoState(DesignerUndoForm& form, const LabelLayout& layout);
// The layout to make current; the editor's layout when there is nothing to undo (or redo).
LabelLayout UndoDesigner(DesignerUndoForm& form, const LabelLayout& layout);
LabelLayout RedoDesigner(DesignerUndoForm& form, const LabelLayout& layout);
// Removes the selection marks of the markings, shapes, separators and drillings from the newest
// step's layout.
void ClearDesignerSelection();

} // namespace UndoRedo
