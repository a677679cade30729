#pragma once
// The bodies of the setting exports: speed, pen, spindle and immersion speed, pen option, pen up
// and down. Each writes its device text into the current channel's job and remembers the value
// (PlotState.h) for ResumePlot and the next initialisation. Results: 0, -5 not initialised, -1 a
// refused value, -2 (pen up and down) the default text style cannot be set, or a job code.

#include <cstdint>
#include <string>

namespace DeviceSettings {

// Speed in tenths of the VS unit; a negative speed or the remembered one writes nothing.
int32_t SetSpeed(int32_t speed);
// A negative pen or the selected one writes nothing; the job is started either way.
int32_t SelectPen(int32_t pen);
int32_t SetRotationSpeed(int32_t speed);
int32_t SetImmersionSpeed(int32_t speed);
// Devices that take no pen option answer 0 at once, initialised or not; the option is written back
// as 0 or 1.
int32_t PreparePenOption(int32_t& option);
int32_t PenUp();
int32_t PenDown();

// The speed as sent again by a new initialisation or ResumePlot.
std::string ResentSpeedText(int32_t speed);

} // namespace DeviceSettings
