#pragma once
// Taking text and content out of the project while the catalogue's structure stays: clearing
// markings, all markings of a tag, the selected markings, emptying a strip, and taking an element
// out of its segment. None redraws; only RemoveStrip and RemoveElement record an undo step.

#include "data/ProjectRecords.h"

namespace project {

// Lines empty, format reset, Filled False, Matching True; number, selection, rectangle and picture
// stay.
void RemoveText(MarkingRecord& marking);
void RemoveRadialText(RadialMarkingRecord& marking);
// Every marking and radial marking of the current tag; the straight ones lose their pictures.
void RemoveAll();
// The current marking when one tag is selected, else the filled ones among the selected markings.
void RemoveMarkingData();
// The current label back to one default marking per tag, without shapes and separators.
void RemoveStrip();
// The current segment made free.
void RemoveElement();

} // namespace project
