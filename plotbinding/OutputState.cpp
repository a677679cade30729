/*
 * Defines the shared output state; the three flags start false.
 */
#include "plotbinding/OutputState.h"

PlotterInfo CurrentPlotter;
bool EngraveContinueRequested = false;
bool EngraveRestartRequested = false;
bool LastOutputComplete = false;
