#pragma once
// Cut and Delete of one kind of thing: cut (True) copies into the internal clipboard first and asks
// nothing; delete (False) asks where the kind has a question and copies nothing.

#include "data/ProjectRecords.h"

namespace project {

void CutAll(Flag cut);
void CutBasePlate(Flag cut);
void CutElement(Flag cut);
// A cut whose texts do not reach the system clipboard removes nothing.
void CutMarkingData(Flag cut);
void CutStrip(Flag cut);

} // namespace project
