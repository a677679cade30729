/*
 * Settles before a paste whether the selection is large enough, adding tags to an endless label
 * where that is allowed.
 */
#include "model/PasteSelection.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "shell/Messages.h"

namespace project {

bool PasteSelectionHolds(int32_t tagsNeeded, bool mayLengthen) {
    if (mayLengthen && CurrentLabelRecord().LabelType.starts_with("Endless")) {
        int32_t nextIndex = 0;
        if (ModelNeighbours::Current().AdvanceHighlight(nextIndex)) {
            // Equality counts too: with five tags needed and five selected, AddEndlessTags is
            // still called.
            if (SelectedTagCount <= tagsNeeded)
                TagMarking::AddEndlessTags(tagsNeeded, SelectedTagCount, false);
            return true;
        }
    }
    if (SelectedTagCount >= tagsNeeded)
        return true;
    Messages::ShowMessage("msg077");
    return false;
}

} // namespace project
