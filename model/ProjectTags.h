#pragma once
// Inserting and deleting a tag in the run of texts of one text field: the contents move one entry
// along the run (over the following labels of the same name and the following segments holding the
// same element); tag positions, rectangles and marking numbers stay.

#include "data/ProjectRecords.h"

namespace project {

// The content (flags, format, picture, the source's lines) of source into target; number, selection
// and rectangle of target stay, and so do its lines beyond the source's line count.
void SetMarking(const MarkingRecord& source, MarkingRecord& target);
void SetRadialMarking(const RadialMarkingRecord& source, RadialMarkingRecord& target);

// An empty tag at the current marking; msg081 when the run is written up to its last entry.
void ShiftTags();
void ShiftTagsRadial();
// The current tag's text taken out and the gap closed.
void DeleteTag();
void DeleteTagRadial();

} // namespace project
