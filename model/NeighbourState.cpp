/*
 * Defines the variables shared by the marking view, output dialogs and model, starting with
 * nothing selected or prepared.
 */
#include "model/NeighbourState.h"

int32_t SelectedSegmentCount = 0;
int32_t SelectedTagCount = 0;
int32_t SelectionFirst = -1;
int32_t SelectionLast = -1;
std::string SelectedLabelName;
int32_t SelectedMarkingNo = -1;
Flag HighlightAllPlates = FlagFalse;
int32_t SelectionCursor = 0;

int32_t EndlessScroll = 0;
int32_t LastOutputBasePlate = -1;
