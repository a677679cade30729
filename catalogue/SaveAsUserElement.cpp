/*
 * Runs an editor's storing callback inside a savepoint on the user file and keeps the project
 * records in step with it. A save first settles the refusals and the overwrite question, then
 * takes the restorer's copy, changes the rows, records the undo step, renames and stores. The
 * designer path goes straight to the transaction. Work that ends short of the release makes the
 * restorer put the records back.
 */
#include "catalogue/SaveAsUserElement.h"

#include "catalogue/RenameElement.h"
#include "catalogue/SegmentRestorer.h"
#include "data/DataState.h"
#include "data/DatabaseLayouts.h"
#include "data/ElementNames.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/db/DbSavepoint.h"
#include "platform/pump/Pump.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "view/Win32ApiLayouts.h"

namespace Catalogue {

namespace {

// The work in one transaction on the user file; on a refusal (false or an error, reported under
// location) the roll-back, and the restorer puts the project and the names back.
bool Transacted(SegmentRestorer& restorer, std::string_view location, const std::function<bool()>& work) {
    // Set only after the release, so that false covers a refusal by work as well as an error that
    // Guard reported.
    bool stored = false;
    Messages::Guard(location, [&] {
        Db::Savepoint transaction(conUser);
        if (!work())
            return;
        transaction.Release();
        stored = true;
    });
    if (!stored)
        restorer.Restore();
    return stored;
}

} // namespace

SaveResult SaveAsUserElement(std::string& editedLabelName, const std::string& name, SaveAsTarget target,
                             const std::string& undoCaption, std::string_view location,
                             const std::function<bool()>& store) {
    if (IsBlankElementName(name)) {
        Messages::ShowMessage("msgElementNameBlank");
        return SaveResult::Stopped;
    }
    // Only the current element, and only when it is a user element, is overwritten.
    if (target == SaveAsTarget::OtherUserElement ||
        (target == SaveAsTarget::CurrentElement && !IsSet(CurrentSegmentRecord().UserDefined))) {
        Messages::ShowMessage("msg054");
        return SaveResult::Stopped;
    }
    if (target == SaveAsTarget::CurrentElement &&
        !Messages::ShowWarning("msg053", Messages::MbDefaultButton2))
        return SaveResult::Stopped;
    // Built after the questions and before the first change, because it copies the segment and the
    // label's name as they are at this moment.
    SegmentRestorer restorer(editedLabelName, undoCaption);
    const bool stored = Transacted(restorer, location, [&] {
        // Both branches need the label's former name, so they come before RenameElement, which
        // changes editedLabelName.
        const bool kept = target == SaveAsTarget::CurrentElement
                              ? Database::DeleteLabelComponents(editedLabelName)
                              : CopyCurrentElement(editedLabelName, name);
        if (!kept)
            return false;
        // Recorded once the rows are accepted but while the records are still unchanged. The
        // restorer is told at once, so that a failing store drops the step again.
        UndoRedo::SaveUndoState(undoCaption);
        restorer.UndoRecorded();
        if (target == SaveAsTarget::NewElement)
            RenameElement(name, editedLabelName);
        // Comes last, so that the callback finds the records and editedLabelName already under the
        // new name.
        return store();
    });
    if (!stored)
        return SaveResult::RolledBack;
    ShowProjectChange();
    return SaveResult::Saved;
}

bool StoreInDesigner(std::string& editedLabelName, std::string_view location,
                     const std::function<bool()>& store) {
    // No undo step is reported to this restorer, so Restore never uses its caption.
    SegmentRestorer restorer(editedLabelName, {});
    if (!Transacted(restorer, location, store))
        return false;
    Pump::DoEvents(Pump::Purpose::Redraw);
    Win32Api::ShowDesignBasePlate();
    return true;
}

void ShowProjectChange() {
    Pump::DoEvents(Pump::Purpose::Redraw);
    project::Neighbours().ClearHighlighting(true);
    project::Neighbours().RefreshView();
    project::Neighbours().EnableMenuItems();
    Pump::DoEvents(Pump::Purpose::Redraw);
    CurrentProjectRecord().Modified = FlagTrue;
}

} // namespace Catalogue
