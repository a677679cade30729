#pragma once
// The working formats of the marking editor, the formats of the marking being edited, which the
// marking-font code reads: the straight one, or the radial one while RadialMarkingMode is set.

#include "model/MarkingFormats.h"

extern MarkingFormat WorkingMarkingFormat;
extern RadialMarkingFormat WorkingRadialMarkingFormat;
