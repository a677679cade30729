#pragma once
// Pasting the copied radial markings (RadialMarkingsCopy) into the selected ones in scan order:
// unchanged when the current radial marking has the copied ring width and outer radius, else fitted
// to each target's ring width and laid out anew on its ring.

#include "data/ProjectRecords.h"

namespace project {

// The paste command: device class, enough selected tags (msg077; never lengthens a label), the undo
// step, the worker; msg080 when fitting failed.
void PasteRadialMarking(Flag repeatCopy);
// False when a target could not take the copied lines (it was cleared) or a font could not be read.
Flag PasteRadialMarkingToFit(Flag repeatCopy);
void PasteRadialMarkingUnchanged(Flag repeatCopy);

} // namespace project
