#pragma once
// The selection the format toolbar and typing work on, for their tests and benchmarks: markings
// `first` to `last` of the labels named `labelName` on the current base plate, the first segment's
// first label and marking current, no radial marking mode.

#include "model/ProjectState.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <cstdint>
#include <string>

inline void SelectLabelMarkings(const std::string& labelName, int32_t first, int32_t last) {
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    RadialMarkingMode = FlagFalse;
    SelectedLabelName = labelName;
    SelectionFirst = first;
    SelectionLast = last;
    Highlighting::AnchorBasePlate = 0;
}
