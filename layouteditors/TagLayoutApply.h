#pragma once
// What Apply and Save layout of the label layout editor do with its layout. Outside a designer Apply
// changes only the open project, with an undo step; in a designer it also stores the label's
// components and type in the user file, in one transaction. Save layout always stores into the user
// file: over the current user element, or into a copy of the current element under a new name,
// which the current segment then holds.
//
// A user file that refuses leaves the file, the project and the layout's label name as they were.

#include "catalogue/SaveAsUserElement.h"
#include "data/LabelLayout.h"

#include <string>

namespace LayoutEditors {

// "msg012" (Cancel the default) before a layout without text areas but with shapes or separators
// leaves the editor; true when there is nothing to ask or the operator goes on.
bool ConfirmWithoutTextAreas(const LabelLayout& layout);

// Apply; true when the editor closes, false when it stays open (called off, or rolled back).
bool ApplyLayout(LabelLayout& layout);

using SaveResult = Catalogue::SaveResult;

// Save layout under the name in the list box, which stands for target: an element other than the
// current user element is refused (msg054), the current one is overwritten once the operator agrees
// (msg053), and a new name makes the current element a copy of that name, the layout's label name
// following its label.
SaveResult SaveLayout(LabelLayout& layout, const std::string& name, Catalogue::SaveAsTarget target);

} // namespace LayoutEditors
