#pragma once
// Pasting the copied strip (StripCopy): its markings and separators into the current strip label,
// into the first label of a newly placed element, onto a new base plate or into a new project.

#include "data/ProjectRecords.h"

#include <cstdint>

namespace project {

// Refused with msg022 (device class), msg025 (base plate), msg059 (first tag of another size, or
// another number of tags), or Cancel on msg060 (the label has separators).
void PasteStrip(Flag asNewProject, Flag asNewBasePlate, Flag asNewElement);
// Writes the copied strip's layout flag, markings and separators into the label, moved onto its
// first tag; its shapes go. False after msg059 when the label has another number of tags.
bool PasteStripCopy(int32_t segmentIndex, int32_t labelIndex);

} // namespace project
