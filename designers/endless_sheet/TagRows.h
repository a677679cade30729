#pragma once
// The endless tag row: one label "<E>\<E>" of type "Endless", a row of equal tags across the web
// repeated along it. Its record built from the tag tab's boxes, storing it in the user file, showing
// it in the boxes again, and whether the boxes changed the size of the label a layout was drawn for.

#include "data/DesignerState.h"
#include "designers/endless_sheet/DesignerForm.h"

#include <string>

namespace EndlessSheet {

// The record of boxes 0 to 4 (height, width, tags per row, gap in the row, gap between rows). Throws
// AppError for a box that is no number or a value beyond its type.
LabelGroupParameter TagRowRecord(const DesignerForm& form, const std::string& elementName);

// Checks the record (with its edges) and writes it in one transaction of the user file: the element
// when newElement, the label when newLabel, else its update when labelChanged. False, nothing
// written, after a refused check or a failing step (which has shown its box), or silently after any
// other error.
bool StoreTagRow(DesignerForm& form, const std::string& elementName);

// Boxes 0 to 4 from the stored row; no row changes nothing. A failing read shows the error box under
// "Designer.LoadTagParameter".
void LoadTagParameter(DesignerForm& form, const std::string& elementName);

// Whether labelChanged is set and the size boxes (1 the width, 0 the height) differ from the current
// label's first tag.
bool TagParametersChanged(DesignerForm& form);

} // namespace EndlessSheet
