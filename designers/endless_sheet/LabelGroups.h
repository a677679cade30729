#pragma once
// The sheet designer's label groups: the group list's items read from the user file, a group shown
// in the boxes, stored from them (through the element designer's group store), the group tab's
// enabled controls, and the names typed for a group with the renaming of a stored one. Plain code:
// the window hands over its list as GroupItems.

#include "designers/element/TagGroupStore.h"
#include "designers/endless_sheet/DesignerForm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace EndlessSheet {

// One item of lstUserLabels: the group's name part and, in its hidden columns, the placement's stored
// position as whole micrometres (empty for an unsaved new or copied group). The list is read, a name
// typed for a group tested and a stored group deleted as in the element designer (ReadUserLabels,
// RefuseGroupName, DeleteTagGroup).
using GroupItem = ElementDesigner::UserLabelEntry;
using ElementDesigner::RefuseGroupName;

// Boxes 0 to 7 and the numbering order from the item's stored label and position; no stored label
// changes nothing. A code outside the order table shows no order and is kept in storedOrientation. A
// failing read shows the error box under "Designer.LoadLabelParameter".
void LoadLabelParameter(DesignerForm& form, const std::string& elementName, const GroupItem& item);

// The group tab as the store reads it besides the boxes and the flags.
struct GroupPage {
    std::string elementName;
    std::string paper; // the element's base-plate type, stored with a new element
    std::vector<GroupItem> items;
    int32_t selected = -1;         // index into items of the group in the boxes
    int32_t orientationEntry = -1; // cmbOrientation; none keeps storedOrientation
};

// Checks the group of the boxes (edges, then overlap with the other items) and writes it in one
// transaction of the user file: the element when newElement, then the label and its placement
// (newLabel), a placement (labelCopied) or the update of the placement at the item's stored position
// (labelChanged). False, nothing written, after a refused check or a failing step (which has shown
// its box), or silently for a group beyond 32 bits or any other error.
bool StoreLabelGroup(DesignerForm& form, const GroupPage& page);

// Whether labelChanged is set and boxes 0 (width) and 1 (height) differ from the current label's
// first tag.
bool LabelParametersChanged(DesignerForm& form);

// The group tab's buttons, boxes and numbering order for a list of that many items and the flags.
void EnableLabelGroupControls(DesignerForm& form, int32_t itemCount);

// Renames a stored group: the user file first, then the design element's labels of the items named
// oldName. The indexes of those items, or nullopt without a design element or when the file refused
// (its box shown, nothing renamed).
std::optional<std::vector<std::size_t>> RenameStoredGroup(const std::vector<GroupItem>& items,
                                                          const std::string& oldName,
                                                          const std::string& newName);

} // namespace EndlessSheet
