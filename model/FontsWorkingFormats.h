#pragma once
// The working formats of the marking editor, the formats of the marking being edited, which the
// marking-font code reads: the straight one, or the radial one while RadialMarkingMode is set. They
// belong to the marking editor; they live in the model because its fitting, copies and pastes set and
// read them.

#include "data/MarkingFormats.h"

extern MarkingFormat WorkingMarkingFormat;
extern RadialMarkingFormat WorkingRadialMarkingFormat;
