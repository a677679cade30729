#pragma once
// Variables of the marking view and of the output dialogs that the project model reads and sets.
// Their rules belong to those subsystems; they live here because the model is below them.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

// The selection of the marking view; the Selected flags of the records always agree with them.
extern int32_t SelectedSegmentCount;
extern int32_t SelectedTagCount; // selected markings, 0 = none
extern int32_t SelectionFirst;   // first and last marking index of the selection in each selected label
extern int32_t SelectionLast;
extern std::string SelectedLabelName;
extern int32_t SelectedMarkingNo;
extern Flag HighlightAllPlates; // the selection spans every base plate of the project
// The selected tags and the empty markings of their range on the following base plates of the same
// name, as the last count of the selection's continuation left it.
extern int32_t SelectionCursor;

// Horizontal scroll position of an endless strip, in tags.
extern int32_t EndlessScroll;
// The base plate the output dialogs last prepared; -1 makes them prepare afresh.
extern int32_t LastOutputBasePlate;
