#pragma once
// The new-marking command: widens a one-tag selection over a run of tags, records the undo step and
// opens the marking editor for new texts.

#include "data/ProjectRecords.h"

namespace project {

// all is set for New all: every marking of the run from the current one.
void NewMarking(Flag all);

} // namespace project
