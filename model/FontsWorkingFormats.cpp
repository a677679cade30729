#include "model/FontsWorkingFormats.h"

#include "model/ProjectState.h"

MarkingFormat WorkingMarkingFormat;
RadialMarkingFormat WorkingRadialMarkingFormat;

bool WorkingFormatIsRadial() {
    return RadialMarkingMode != FlagFalse;
}
