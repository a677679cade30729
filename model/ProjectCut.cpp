/*
 * Carries out cut and delete: confirm where there is a question, copy when cutting, remove, then
 * bring the display and menus up to date. The copy has to come before the removal, because both
 * work on the current indices. Undo states for markings and whole tags are saved here, while those
 * for strips and elements are saved by the remove functions passed to the shared sequence.
 */
#include "model/ProjectCut.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectClear.h"
#include "model/ProjectCopy.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"

namespace project {

namespace {

void CloseMarkingCut() {
    Neighbours().ClearHighlighting(true);
    Neighbours().RefreshView();
    Neighbours().EnableMenuItems();
    Neighbours().ProcessEvents();
    CurrentProjectRecord().Modified = FlagTrue;
}

// Delete asks its question with No preselected.
bool Confirmed(Flag cut, const char* question) {
    return cut != FlagFalse || Messages::ShowQuestion(question, Messages::MbDefaultButton2);
}

void CutComponent(Flag cut, const char* question, void (*copy)(), void (*remove)()) {
    if (!Confirmed(cut, question))
        return;
    Neighbours().ClearHighlighting(true);
    if (cut != FlagFalse)
        copy();
    remove();
    Neighbours().RefreshView();
    Neighbours().EnableMenuItems();
    Neighbours().ProcessEvents();
    CurrentProjectRecord().Modified = FlagTrue;
}

} // namespace

void CutMarkingData(Flag cut) {
    if (cut != FlagFalse) {
        const bool radial = RadialMarkingMode != FlagFalse;
        if (radial)
            CopyRadialMarkings();
        else
            CopyMarkings();
        // The internal copy has already been replaced at this point, even if the cut is now given
        // up.
        if (!(radial ? CopyRadialMarkingsToClipboard() : CopyMarkingsToClipboard()))
            return;
    }
    // Saved only once the clipboard has taken the text, so an abandoned cut leaves no undo step
    // behind.
    UndoRedo::SaveUndoState("mnuUndoDelete");
    RemoveMarkingData();
    CloseMarkingCut();
}

void CutAll(Flag cut) {
    if (cut != FlagFalse)
        CopyAll();
    UndoRedo::SaveUndoState("mnuUndoDeleteAll");
    RemoveAll();
    CloseMarkingCut();
}

void CutElement(Flag cut) {
    CutComponent(cut, "msg024", CopySegment, RemoveElement);
}

void CutStrip(Flag cut) {
    CutComponent(cut, "msg058", CopyStrip, RemoveStrip);
}

void CutBasePlate(Flag cut) {
    // LastBasePlate is the highest index, so 0 means a single base plate.
    const bool onlyPlate = CurrentProjectRecord().LastBasePlate < 1;
    if (!Confirmed(cut, onlyPlate ? "msg020" : "msg021"))
        return;
    // The only plate takes the whole project with it: its unsaved work is asked about as closing does.
    if (onlyPlate && !MayDiscardProject())
        return;
    Neighbours().ClearHighlighting(true);
    if (cut != FlagFalse)
        CopyBasePlate();
    if (!onlyPlate) {
        RemoveBasePlate();
        InitViews();
        // Marked only in this branch: in the other one the project that would carry the flag has
        // been removed.
        CurrentProjectRecord().Modified = FlagTrue;
    } else {
        RemoveProject();
        if (!Projects.empty())
            LoadProjectDevice(0);
        else
            Neighbours().ResetView();
    }
    Neighbours().EnableMenuItems();
}

} // namespace project
