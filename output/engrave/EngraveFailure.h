#pragma once
// A refused plotter-library call ends an engrave pass in one order: the error's text into the status
// line with the red arrow, the plotter error box, the aborted job.

#include "output/engrave/EngravePass.h"

#include <cstdint>
#include <string>

namespace EngraveProject {

// The text of "errPlotter" with the negated code in at least two digits ("errPlotter05"), or, when
// that key has no text, the plotter error box's own fall-back.
std::string PlotterErrorText(int32_t code);

// Status line, error box (which clears LastPlotterResult), Plot_abbrechen; for a code below 0.
void FailOutput(EngravePassHooks& hooks, int32_t code);

// Stores the result in LastPlotterResult; false (after FailOutput) when it is negative.
bool Accepted(EngravePassHooks& hooks, int32_t result);

// One run of the message pump, then whether the operator asked the output to stop.
bool StopAfterTurn();

} // namespace EngraveProject
