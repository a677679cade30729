#pragma once
// Pasting the copied base plate or element back into the project tree: a base plate into the current
// or a new project, an element into the current slot, onto a new base plate or into a new project.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

namespace project {

// Into the current project (msg022 when its device type does not take the copy) or as a new project
// of the copy's device type.
void PasteBasePlate(Flag asNewProject);
// The caption of a pasted copy of a base plate captioned copied that becomes the project's plate
// number number (1-based): the "mnuBasePlates" word and the number, then the copied caption in
// brackets unless it begins with that word. The menu's paste and a copy dragged in the tree share it.
std::string PastedBasePlateCaption(const std::string& copied, int32_t number);
// Appends BasePlateCopy as the current base plate, numbered and captioned as the project's newest.
void PasteBasePlateCopy();
// Into the current slot (msg025 when the base plate does not take it), onto a new base plate (msg022
// when the device type does not take it), or into a new project. SegmentCopy is unchanged afterwards.
void PasteSegment(Flag asNewProject, Flag asNewBasePlate);
// Writes SegmentCopy into the slot of the current base plate, moved onto that slot.
void PasteSegmentCopy(int32_t slot);

} // namespace project
