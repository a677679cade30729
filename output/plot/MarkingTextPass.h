#pragma once
// The text pass of the plot and engrave runs: for one pen place (plotter) or one tool (engraver),
// every marking text of the current base plate that the output flags and the dialog's options
// select, straight markings line by line and radial markings character by character, each with its
// font, size, speed and underline, at the points of TextPlacement.
//
// Two pump turns per label, after its straight and after its radial markings, and one between two
// texts of a label, so that a stop asked while a long strip goes out ends the pass after the text
// being sent. The pass holds no record across a turn: it finds its place again by index.
//
// A text the library refuses as a value (over its length limit, say) sends nothing: the pass names
// its tag in the status line, counts it refused and goes on with the rest. What went out is counted
// in hooks.Sent.

#include "output/plot/OutputCoordinates.h"
#include "output/plot/OutputPass.h"

#include <cstdint>

namespace MarkingTextPass {

// The location under which the pass reports a run-time error.
const char* Location(OutputPass::Device device);

// number: the pen place 0 to 3 (plotter) or the tool index, tool number less one (engraver).
// True when the pass went through every selected text (sent, or refused and named); false after a
// failed output (status line, error box and aborted job), a stop (the job stays) or a run-time error
// (its error box).
bool Run(OutputPass::Device device, int32_t number, OutputCoordinates::DeviceOffset calibration,
         const OutputPass::Options& options, const OutputPass::Hooks& hooks,
         OutputCoordinates::CalibrationSource& source = OutputCoordinates::UserFileCalibration());

} // namespace MarkingTextPass
