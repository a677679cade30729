/*
 * Keeps a ring of project snapshots and exchanges them with the live project for undo and redo.
 * SaveUndoState has to run before a change, because it stores the project as it stands at the
 * call. Undo and Redo both go through SwapState, which leaves the replaced state in the same step,
 * so one slot serves both directions. The Valid and Redoable flags tell which direction a step is
 * open for, and projectUndoIndex points at the newest step that can be undone.
 */
#include "model/UndoRedo.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "model/UndoRing.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>
#include <utility>

namespace UndoRedo {

namespace {

constexpr const char* Impossible = "mnuUndoImpossible";

// The index must not be negative: the cast would turn the -1 of an empty history into a huge
// index.
ProjectUndoStep& Step(int32_t index) {
    return projectUndo[static_cast<size_t>(index)];
}

// Sets a menu item's caption to "<its own text> <operation text>"; a missing text leaves it.
void ShowMenuCaption(const char* menuItem, const std::string& captionKey) {
    std::string prefix;
    std::string operation;
    if (Captions.Lookup(menuItem, prefix) && Captions.Lookup(captionKey, operation))
        ModelNeighbours::Current().SetMenuCaption(menuItem, prefix + " " + operation);
}

constexpr auto Selected = [](const auto& marking) { return marking.Selected != FlagFalse; };
constexpr auto Unselect = [](auto& marking) { marking.Selected = FlagFalse; };

void RefreshAfterSwap() {
    project::InitViews();
    ModelNeighbours::Current().EnableMenuItems();
}

} // namespace

void InitUndo() {
    projectUndo = {};
    projectUndoIndex = -1;
    ShowMenuCaption("mnuUndo", Impossible);
    ShowMenuCaption("mnuRedo", Impossible);
    undoAvailable = FlagFalse;
    redoAvailable = FlagFalse;
}

void SaveUndoState(const std::string& captionKey) {
    if (!HasCurrentProject())
        return;
    // On the first save the index is still -1, so slot 0 stands in as the previous step.
    const int32_t previous = std::max(projectUndoIndex, 0);
    projectUndoIndex = RingNext(projectUndoIndex, ProjectUndoSteps);
    auto& step = Step(projectUndoIndex);
    step.CaptionKey = captionKey;
    step.Valid = FlagTrue;
    step.BasePlate = static_cast<int16_t>(CurrentBasePlate);
    step.Snapshot = SnapshotOf(Projects[static_cast<size_t>(CurrentProject)], &Step(previous).Snapshot);
    // Acts on the snapshot just stored, not on the live project, so it must follow both the index
    // change and SnapshotOf.
    if (SelectedTagCount > 0)
        ClearSelection();
    // A new change starts from the present state, so steps undone earlier no longer fit and lose
    // their redo.
    for (auto& entry : projectUndo)
        entry.Redoable = FlagFalse;
    ShowMenuCaption("mnuUndo", captionKey);
    ShowMenuCaption("mnuRedo", Impossible);
    undoAvailable = FlagTrue;
    redoAvailable = FlagFalse;
}

// Drops the newest step without restoring its state, and only if it carries the given caption key;
// a step saved by another operation stays. Redo steps cleared by the save do not come back.
void DiscardNewestStep(const std::string& captionKey) {
    if (projectUndoIndex < 0 || Step(projectUndoIndex).Valid == FlagFalse ||
        Step(projectUndoIndex).CaptionKey != captionKey)
        return;
    Step(projectUndoIndex) = {};
    projectUndoIndex = RingPrevious(projectUndoIndex, ProjectUndoSteps);
    const auto& previous = Step(projectUndoIndex);
    undoAvailable = previous.Valid;
    ShowMenuCaption("mnuUndo", previous.Valid != FlagFalse ? previous.CaptionKey : Impossible);
}

void Undo() {
    if (projectUndoIndex < 0 || Step(projectUndoIndex).Valid == FlagFalse)
        return;
    auto& step = Step(projectUndoIndex);
    step.Valid = FlagFalse;
    step.Redoable = FlagTrue;
    SwapState(step);
    ShowMenuCaption("mnuRedo", step.CaptionKey);
    redoAvailable = FlagTrue;
    // Stepping back only after the swap leaves the undone step as the next one in the ring, where
    // Redo looks for it.
    projectUndoIndex = RingPrevious(projectUndoIndex, ProjectUndoSteps);
    const auto& previous = Step(projectUndoIndex);
    undoAvailable = previous.Valid;
    ShowMenuCaption("mnuUndo", previous.Valid != FlagFalse ? previous.CaptionKey : Impossible);
    RefreshAfterSwap();
}

void Redo() {
    const int32_t index = RingNext(projectUndoIndex, ProjectUndoSteps);
    if (Step(index).Redoable == FlagFalse)
        return;
    projectUndoIndex = index;
    auto& step = Step(projectUndoIndex);
    step.Redoable = FlagFalse;
    step.Valid = FlagTrue;
    SwapState(step);
    ShowMenuCaption("mnuUndo", step.CaptionKey);
    undoAvailable = FlagTrue;
    const auto& following = Step(RingNext(projectUndoIndex, ProjectUndoSteps));
    redoAvailable = following.Redoable;
    ShowMenuCaption("mnuRedo", following.Redoable != FlagFalse ? following.CaptionKey : Impossible);
    RefreshAfterSwap();
}

void SwapState(ProjectUndoStep& step) {
    ModelNeighbours::Current().ClearHighlighting(true);
    ProjectRecord& live = CurrentProjectRecord();
    // The stored project is rebuilt before its snapshot is overwritten with the live one; the
    // other order would lose the state to be restored.
    ProjectRecord restored = ProjectOf(step.Snapshot);
    step.Snapshot = SnapshotOf(live, &step.Snapshot);
    live = std::move(restored);
    // The current plate is exchanged like the project, so a later swap in the other direction
    // returns to the plate shown now.
    const int32_t basePlate = CurrentBasePlate;
    CurrentBasePlate = step.BasePlate;
    step.BasePlate = static_cast<int16_t>(basePlate);
    ModelNeighbours::Current().BuildTree(true, true);
}

void ClearSelection() {
    auto& step = Step(projectUndoIndex);
    auto& plates = step.Snapshot.BasePlates;
    if (step.BasePlate < 0 || static_cast<size_t>(step.BasePlate) >= plates.size())
        return;
    const std::string plateName = plates[static_cast<size_t>(step.BasePlate)].BasePlateName;
    for (size_t b = 0; b < plates.size(); ++b) {
        auto& plate = plates[b];
        // Other plates count only with HighlightAllPlates set, and then only if they share the
        // step's plate name.
        const bool examined = HighlightAllPlates != FlagFalse || static_cast<int32_t>(b) == step.BasePlate;
        if (!examined || plate.BasePlateName != plateName)
            continue;
        for (auto& segment : plate.Segments) {
            // Segments lose their selection whatever labels they hold; markings are unselected
            // only in labels named SelectedLabelName.
            segment.Selected = FlagFalse;
            for (auto& label : segment.Labels) {
                if (label.LabelName != SelectedLabelName)
                    continue;
                label.Markings.ChangeWhere(Selected, Unselect);
                label.RadialMarkings.ChangeWhere(Selected, Unselect);
            }
        }
    }
}

} // namespace UndoRedo
