/*
 * Opens the marking editor for new texts after settling how far the selection reaches. The type of
 * the current label and the state of its current marking pick a selection routine from three
 * tables, and that routine widens a selection of one tag; a selection of another size stays as it
 * is. The undo state is saved after the widening and before the editor opens.
 */
#include "model/ProjectMarkings.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"

#include <array>

namespace project {

namespace {

using ModelNeighbours::SelectionRoutine;

// The columns of the routine table: New all, the current marking filled, the current marking empty.
enum RunCase : size_t { CaseAll, CaseFilled, CaseEmpty };

constexpr std::array<SelectionRoutine, 3> StripRoutines{
    SelectionRoutine::StripLines, SelectionRoutine::StripLinesMatching, SelectionRoutine::StripLinesFilled};
constexpr std::array<SelectionRoutine, 3> LayoutRoutines{
    SelectionRoutine::TagLinesFilled, SelectionRoutine::TagLinesMatching, SelectionRoutine::TagLinesFilled};
constexpr std::array<SelectionRoutine, 3> EndlessRoutines{SelectionRoutine::EndlessLines,
                                                          SelectionRoutine::EndlessLinesMatching,
                                                          SelectionRoutine::EndlessLinesFilled};

// Strip is tested first, so a strip label uses its own table even when HasLayout is set. A label
// that is neither a strip nor has a layout takes the endless table, whatever its type.
SelectionRoutine RoutineFor(const LabelRecord& label, RunCase runCase) {
    if (label.LabelType == "Strip")
        return StripRoutines[runCase];
    if (label.HasLayout != FlagFalse)
        return LayoutRoutines[runCase];
    return EndlessRoutines[runCase];
}

// Filled of the current marking: a radial one in radial-marking mode.
bool CurrentMarkingFilled(const LabelRecord& label) {
    // A negative CurrentMarking turns into a huge size_t here, so the checks below test the signed
    // value before the index is used.
    const auto index = static_cast<size_t>(CurrentMarking);
    if (RadialMarkingMode != FlagFalse) {
        if (CurrentMarking < 0 || index >= label.RadialMarkings.size())
            throw AppError(ErrSubscriptOutOfRange, "No current radial marking");
        return label.RadialMarkings[index].Filled != FlagFalse;
    }
    if (CurrentMarking < 0 || index >= label.Markings.size())
        throw AppError(ErrSubscriptOutOfRange, "No current marking");
    return label.Markings[index].Filled != FlagFalse;
}

// Widens a one-tag selection; true when the editor may add tags to the label.
bool WidenSelection(const LabelRecord& label, bool filled, Flag all) {
    // New all outranks the state of the marking: with all set, filled has no effect.
    const RunCase runCase = all != FlagFalse ? CaseAll : filled ? CaseFilled : CaseEmpty;
    auto& neighbours = ModelNeighbours::Current();
    neighbours.WidenSelection(RoutineFor(label, runCase));
    neighbours.RefreshView();
    neighbours.ProcessEvents();
    switch (runCase) {
    case CaseAll:
        return false;
    case CaseFilled:
        // The prefix test lets both Endless and EndlessContainer labels through.
        return label.LabelType.starts_with("Endless");
    case CaseEmpty:
        return true;
    }
    return false;
}

} // namespace

void NewMarking(Flag all) {
    Messages::IgnoreErrors([all] {
        const LabelRecord& label = LabelAt(CurrentSegment, CurrentLabel);
        // Evaluated for a selection of several tags too: without a valid current marking it
        // throws, and neither the undo state nor the editor is reached.
        const bool filled = CurrentMarkingFilled(label);
        bool addOption = false;
        if (SelectedTagCount == 1)
            addOption = WidenSelection(label, filled, all);
        UndoRedo::SaveUndoState("mnuUndoNewMarking");
        ModelNeighbours::MarkingEditorOptions options;
        options.AddOption = addOption;
        options.EditOption = false;
        options.VersalHeightsOption = true;
        ModelNeighbours::Current().ShowMarkingEditor(options);
    });
}

} // namespace project
