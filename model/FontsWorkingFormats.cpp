/*
 * Reads RadialMarkingMode anew on each call, so a kept reference does not follow a later mode
 * change.
 */
#include "model/FontsWorkingFormats.h"

#include "model/ProjectState.h"

bool WorkingFormatIsRadial() {
    return RadialMarkingMode != FlagFalse;
}

MarkingFormatCore& ActiveMarkingFormat() {
    if (WorkingFormatIsRadial())
        return WorkingRadialMarkingFormat;
    return WorkingMarkingFormat;
}
