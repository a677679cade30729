#pragma once
// The frames a layout editor's Save layout and its Apply in a designer run in. Save layout: the name
// in the list box refused, asked about or taken, the current element overwritten or copied under the
// new name, one undo step, then the editor's own storing. Both: on a refusal of the user file the
// roll-back, with the project and the edited label's name put back.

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

// Saves under name, which stands for target: an empty or blank name is refused
// (msgElementNameBlank), and so is an element other than the current user element (msg054); the
// current one is overwritten once the operator agrees (msg053: its rows of editedLabelName are
// deleted), and a new name makes the current element a copy of that name, editedLabelName
// following its label. store then writes the editor's layout into the user file and
// the records; false when it failed (after its error box). Errors are reported under location.
SaveResult SaveAsUserElement(std::string& editedLabelName, const std::string& name, SaveAsTarget target,
                             const std::string& undoCaption, std::string_view location,
                             const std::function<bool()>& store);

// Apply in a designer: store writes the layout into the user file and the design element in one
// transaction; false after a roll-back, true once the design drawing is redrawn.
bool StoreInDesigner(std::string& editedLabelName, std::string_view location,
                     const std::function<bool()>& store);

// The view and the menus after a change of the open project, which is marked modified.
void ShowProjectChange();

} // namespace Catalogue
