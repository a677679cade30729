/*
 * Defines the two working marking formats, which exist once for the whole program.
 */
#include "shell/FontsWorkingFormats.h"

MarkingFormat WorkingMarkingFormat;
RadialMarkingFormat WorkingRadialMarkingFormat;
