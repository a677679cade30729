#pragma once
// Pasting the copied markings (MarkingsCopy) into the selected ones in scan order: fitted to the
// targets, or unchanged when the current marking has the copied size. repeatCopy repeats the copied
// block over the whole selection; without it the block is written once.

#include "data/ProjectRecords.h"

namespace project {

// The paste command: device class, enough selected tags (an endless label whose selection reaches
// its last tag is lengthened instead of msg077), the undo step, the worker; msg080 when fitting
// failed.
void PasteDataLinear(Flag repeatCopy);
// False when a target could not take the copied lines (it was cleared) or a font could not be read.
Flag PasteMarkingToFit(Flag repeatCopy);
void PasteMarkingUnchanged(Flag repeatCopy);

} // namespace project
