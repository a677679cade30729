#pragma once
// The text pass of the engrave run: with one engraving tool, every marking text of the current base
// plate that the output flags select. Straight markings go out line by line (inverse where their
// format asks for it), radial markings character by character, each after the dialog has set the
// marking's speeds.

#include "output/engrave/EngravePass.h"
#include "output/plot/OutputCoordinates.h"

#include <cstdint>

namespace EngraveProject {

// The markings whose EngravingTool is toolIndex + 1 (every flagged one with options.OneTool). True
// when every selected text was sent; false after a refused output (the job aborted), a stop request
// (not aborted) or a run-time error (reported under "EngraveProject.EngraveTexts").
bool EngraveTexts(int32_t toolIndex, OutputCoordinates::DeviceOffset calibration,
                  const EngraveOptions& options, EngravePassHooks& hooks,
                  OutputCoordinates::CalibrationSource& source = OutputCoordinates::UserFileCalibration());

} // namespace EngraveProject
