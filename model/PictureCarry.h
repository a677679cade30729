#pragma once
// Pictures carried by the internal clipboard. A marking refers to its picture by a number of its
// project's picture table, which another project does not share and which the cleanup before a save
// renumbers. So every copy keeps the project it came from and the table as it was; a paste into that
// project maps each number to the entry of the same file now, and a paste into another project, or
// of a picture whose entry has gone, takes the picture off the pasted marking.

#include "data/ProjectRecords.h"

#include <string>
#include <vector>

struct CopiedPictures {
    std::string ProjectFile;           // FileName of the source project
    std::vector<std::string> Pictures; // its picture table when copied
};

namespace project {

// The current project's identity and picture table.
CopiedPictures TakePictures();

// The marking's picture number mapped into the current project, or its picture released.
void MapPicture(const CopiedPictures& copied, MarkingRecord& marking);
void MapPictures(const CopiedPictures& copied, LabelRecord& label);

// The paint positions of the label's pictures moved with their markings.
void MovePictures(LabelRecord& label, int32_t dx, int32_t dy);

} // namespace project
