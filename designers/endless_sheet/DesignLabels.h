#pragma once
// The design element's labels as the designers' parameter tabs read them: the element the design
// project shows (segment 0 of base plate 0 of the current project), a label's first tag, and whether
// the size boxes differ from the tag a layout was drawn for.

#include "data/ProjectRecords.h"
#include "designers/endless_sheet/DesignerForm.h"

#include <cstdint>
#include <vector>

namespace EndlessSheet {

// The design element's labels; nullptr without a design element.
std::vector<LabelRecord>* DesignLabels();
// Its label at index when that has a first tag; nullptr otherwise.
const LabelRecord* DesignLabel(int32_t index);

// Whether labelChanged is set and box widthBox or heightBox, times 1000, differs from the width or
// height of the current label's first tag (compared as floating values, unrounded). Without such a
// tag nothing has changed; a box that is no number has.
bool SizeBoxesChanged(DesignerForm& form, int32_t widthBox, int32_t heightBox);

} // namespace EndlessSheet
