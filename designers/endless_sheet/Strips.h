#pragma once
// The endless strip element: identical strips one below the other, 5 mm apart, each divided across its
// height into one to five sections, each section a user label "<E><n>\<E>" of type "Strip" placed
// once per strip. Its record built from the strip tab's boxes, storing it (the sections' separators
// kept for every section stored again unchanged), showing it in the boxes again, and whether the
// boxes differ from the strip the design project holds.

#include "data/DesignerState.h"
#include "designers/endless_sheet/DesignerForm.h"

#include <string>

namespace EndlessSheet {

// Strips follow each other this far apart, micrometres.
inline constexpr int32_t StripGap = 5000;
// A strip has up to five sections, whose lengths stand in boxes 8 to 12.
inline constexpr int32_t FirstSectionBox = 8;
inline constexpr int32_t MaxSections = 5;

// The record of boxes 5 to 12 and sectionCount. Throws AppError for a box that is no number or a value
// beyond its type.
LabelGroupParameter StripRecord(DesignerForm& form, const std::string& elementName);

// Checks the record (with its edges) and writes it in one transaction of the user file: the element
// when new, else the old sections deleted first; the separators of each section stored again with its
// size unchanged are written back. False, nothing written, after a refused check or a failing step
// (which has shown its box), or silently after any other error.
bool StoreStrips(DesignerForm& form, const std::string& elementName);

// Boxes 5 to 12, sectionCount and stripHeight from the stored sections; no section changes nothing. A
// failing read shows the error box under "Designer.LoadStripParameter".
void LoadStripParameter(DesignerForm& form, const std::string& elementName);

// Whether labelChanged is set and the boxes differ from the stored strip in the design project: the
// number of the element's labels in the user file, the strip height or a section's height.
bool StripParametersChanged(DesignerForm& form);

} // namespace EndlessSheet
