#pragma once
// The working formats of the marking editor, the formats of the marking being edited, which the
// marking-font code reads: the straight one, or the radial one while RadialMarkingMode is set. They
// belong to the marking editor; they live in the model because its fitting, copies and pastes set and
// read them.

#include "model/ProjectState.h"

// True while the marking being edited is radial (RadialMarkingMode set).
bool WorkingFormatIsRadial();

// The shared fields of the working format in use: the radial one in radial mode, else the straight one.
MarkingFormatCore& ActiveMarkingFormat();
