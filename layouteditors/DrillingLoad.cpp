// Opening the drillings editor: the state reset, the margin, the drillings of the current label read
// from the design element; the drilling kinds and the selection.

#include "layouteditors/DrillingEditor.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "layouteditors/DrillingHits.h"
#include "layouteditors/LabelFirstTag.h"
#include "layouteditors/WorkingLayout.h"
#include "model/ProjectState.h"

#include <cstddef>

namespace LayoutEditors {

const std::array<const char*, IndentEntryCount> IndentEntryKeys = {
    "txtFourNotches",  "txtFourIndents", "txtTopNotch",   "txtTopIndent",  "txtBottomNotch",
    "txtBottomIndent", "txtLeftNotch",   "txtLeftIndent", "txtRightNotch", "txtRightIndent"};

void DrillingEditor::Load() {
    recordUndo = false;
    selection.Clear();
    view.scroll = 0;
    drawing = false;
    layout.DesignerBasePlate = FlagFalse;
    InitLabelMargin();
    view.FitLabel(layout.LabelWidth, layout.LabelHeight);
    LoadDrillingsFromLabel();
    view.Place(layout);
    DrawLayout();
    // The two flags are the comparisons zoom < maxZoom and zoom > minZoom, so a zoom at either
    // limit turns one of them off.
    view.buttons = {view.zoom<view.maxZoom, view.zoom> view.minZoom};
    ShowZoomButtons();
    ShowCoordinateCaptions(false, false, false, false);
    UpdateDrillingOptions();
    UndoRedo::InitDesignerUndo(host_.UndoForm());
    EnableEditButtons();
}

void DrillingEditor::InitLabelMargin() {
    const LabelRecord& label = CurrentLabelRecord();
    // Added in 64 bits so that the sum of two large 32-bit values cannot overflow. Left -50 with
    // an offset of 20 gives -30 and the wide margin, 1 mm; otherwise it is 0.3 mm.
    const bool beyond = int64_t{label.Left} + CurrentDesignRect.LeftOffset < 0 ||
                        int64_t{label.Top} + CurrentDesignRect.TopOffset < 0;
    view.margin = beyond ? 100 : 30;
}

void DrillingEditor::LoadDrillingsFromLabel() {
    layout.Drillings = FirstTagDrillings(CurrentLabelRecord());
    // Set from the list just read, so a label flagged as having drillings but without tags counts
    // as having none.
    layout.HasDrillings = ToFlag(!layout.Drillings.empty());
}

// Positive codes are cut-outs, even for notched and odd for indented groups. An unknown code gives
// an empty string, which the selection reads as nothing selected.
std::string DrillingEditor::KindOf(int16_t t) {
    switch (t) {
    case 0:
        return "Rectangle";
    case -1:
        return "Ellipse";
    case -4:
    case -5:
        return "Oval";
    case -2:
    case 2:
    case 4:
    case 6:
    case 8:
        return "Notched";
    case -3:
    case 3:
    case 5:
    case 7:
    case 9:
        return "Indented";
    default:
        return {};
    }
}

bool DrillingEditor::IsGroupKind(const std::string& kind) {
    return kind == "Notched" || kind == "Indented";
}

void DrillingEditor::ClearSelection() {
    DeselectDrillings(layout);
    selection.type.clear();
    selection.index = -1;
}

void DrillingEditor::SelectComponentAt(float x, float y) {
    if (layout.HasDrillings == FlagFalse)
        return;
    const std::optional<size_t> hit = DrillingAt(layout, view, x, y);
    if (!hit)
        return;
    auto& items = layout.Drillings;
    // A selection kept by a Ctrl press is still standing: the new drilling joins it, and index -1
    // keeps MouseMove from dragging the set.
    if (!selection.type.empty()) {
        items[*hit].Selected = FlagTrue;
        selection.type = "*";
        selection.index = -1;
        return;
    }
    selection.type = KindOf(items[*hit].FrameType);
    if (IsGroupKind(selection.type)) {
        // Five entries are a base with four cut-outs, otherwise a base with one is taken. The hit
        // proves the list is not empty, so size() - 1 cannot wrap.
        const size_t groupSize = items.size() - 1 == 4 ? 5 : 2;
        for (size_t i = 0; i < groupSize && i < items.size(); ++i)
            items[i].Selected = FlagTrue;
    } else {
        items[*hit].Selected = FlagTrue;
    }
    selection.index = static_cast<int32_t>(*hit);
}

void DrillingEditor::ResetSelection() {
    selection.Clear();
    DrawLayout();
    EnableEditButtons();
}

} // namespace LayoutEditors
