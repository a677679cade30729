#pragma once
// The graphic pass of the plot and engrave runs: the shapes and separators of elements of tags (with
// the label calibration), and of strip elements the joint lines between strips that continue one
// another and the strips' separators (device mapping only), as the output flags and output rows mark
// them. The plotter draws a strip separator that is not a line as a dot, the engraver as a mark of
// 100 µm; the engraver draws joint lines only while AllTexts is set.
//
// Pump turns after each joint-line group, after each strip with output, and after a label's shapes
// and after its separators; a stop asked at a turn ends the pass. No record is held across a turn.
// Every shape, separator, dot, mark and joint line the library takes is counted in hooks.Sent.

#include "output/plot/OutputCoordinates.h"
#include "output/plot/OutputPass.h"

namespace GraphicPass {

// The length of the engraver's separator mark.
inline constexpr int32_t MarkLength = 100;

// The location under which the pass reports a run-time error.
const char* Location(OutputPass::Device device);

// True when every segment was drawn; false after a failed call (status line, error box and aborted
// job), a stop (the job stays) or a run-time error (its error box).
bool Run(OutputPass::Device device, OutputCoordinates::DeviceOffset calibration,
         const OutputPass::Options& options, const OutputPass::Hooks& hooks,
         OutputCoordinates::CalibrationSource& source = OutputCoordinates::UserFileCalibration());

} // namespace GraphicPass
