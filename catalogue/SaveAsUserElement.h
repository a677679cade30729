#pragma once
// The frame an editor's Save layout runs in: the name in the list box refused, asked about or taken,
// the current element overwritten or copied under the new name, one undo step, the editor's own
// storing, and on a refusal of the user file the roll-back with the project and names put back.

#include "catalogue/SaveAsChoice.h"

#include <functional>
#include <string>
#include <string_view>

namespace Catalogue {

enum class SaveResult {
    Saved,      // the editor closes
    Stopped,    // refused or called off before anything changed
    RolledBack, // the user file refused; records and names are as they were
};

// Saves under name, which stands for target: an element other than the current user element is
// refused (msg054), the current one is overwritten once the operator agrees (msg053: its rows of
// editedLabelName are deleted), and a new name makes the current element a copy of that name,
// editedLabelName following its label. store then writes the editor's layout into the user file and
// the records; false when it failed (after its error box). Errors are reported under location.
SaveResult SaveAsUserElement(std::string& editedLabelName, const std::string& name, SaveAsTarget target,
                             const std::string& undoCaption, std::string_view location,
                             const std::function<bool()>& store);

// The view and the menus after a change of the open project, which is marked modified.
void ShowProjectChange();

} // namespace Catalogue
