#include "model/FontsWorkingFormats.h"

MarkingFormat WorkingMarkingFormat;
RadialMarkingFormat WorkingRadialMarkingFormat;
