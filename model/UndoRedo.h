#pragma once
// The undo ring of the current project: up to ten whole-project snapshots, undone and redone by
// exchanging them with the live project. Each snapshot shares with the one recorded before it what
// the steps between them left unchanged (model/UndoSnapshot.h).

#include "data/ProjectRecords.h"
#include "model/UndoSnapshot.h"

#include <array>
#include <cstdint>
#include <string>

struct ProjectUndoStep {
    std::string CaptionKey;    // language key of the operation's menu text, "mnuUndoAddElement"
    Flag Valid = FlagFalse;    // holds the state from before its operation
    Flag Redoable = FlagFalse; // holds the state from after its operation (put there by an undo)
    int16_t BasePlate = 0;     // CurrentBasePlate when recorded (or undone)
    UndoRedo::ProjectSnapshot Snapshot;
};

namespace UndoRedo {

constexpr int32_t ProjectUndoSteps = 10;

// Empties the ring.
void InitUndo();
// Records the current project before the operation of captionKey runs.
void SaveUndoState(const std::string& captionKey);
// Forgets the newest step when it was recorded for captionKey and is still valid: its operation was
// called off without changing the project (Cancel in the new-marking editor).
void DiscardNewestStep(const std::string& captionKey);
// Takes the newest valid step back; does nothing when there is none.
void Undo();
// Re-applies the step after the current one; does nothing when it is not redoable.
void Redo();
// Exchanges the live project and current base plate with those of step, the current step.
void SwapState(ProjectUndoStep& step);
// Removes the selection marks from the newest step's snapshot.
void ClearSelection();

} // namespace UndoRedo
