#pragma once
// Pasting all markings of a tag (AllMarkingsCopy) into the tag of the current marking: marking
// number k of the copy into marking number k of the tag, straight and radial, unchanged where the
// sizes agree and fitted where they differ; pictures go with the straight markings, scaled to fit.

#include "data/ProjectRecords.h"

namespace project {

// Refused with msg140 when the current label lacks a kind the copy holds (at least two marking
// numbers of it) or has another number of marking numbers of that kind.
void PasteAll();
// False when a copied marking had more lines than its target can take, or a font could not be read.
Flag PasteMarkingWholeTag();
Flag PasteRadialMarkingWholeTag();

} // namespace project
