#pragma once
// The graphic pass of the engrave run: the shapes and separators of elements of tags and the joint
// lines and separators of strip elements of the current base plate that the output flags mark, with
// the graphic speeds and tool the run has set.

#include "output/engrave/EngravePass.h"
#include "output/plot/OutputCoordinates.h"

namespace EngraveProject {

// True when every segment was processed; false after a refused call (the job aborted), a stop
// request (not aborted) or a run-time error (reported under "EngraveProject.EngraveGraphic").
bool EngraveGraphic(OutputCoordinates::DeviceOffset calibration, const EngraveOptions& options,
                    EngravePassHooks& hooks,
                    OutputCoordinates::CalibrationSource& source = OutputCoordinates::UserFileCalibration());

// Half the length of the short mark that stands for a strip separator outside the line style.
inline constexpr int32_t SeparatorMarkHalf = 50;

} // namespace EngraveProject
