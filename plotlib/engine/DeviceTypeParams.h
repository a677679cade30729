#pragma once

#include <cstdint>

// Per device type code 0 to 9: the scale of the device's HP-GL unit, the origin of the work area
// and the park position written at the end of a job.

struct DeviceTypeParams {
    double XFactor;
    double YFactor;
    double OriginX; // mm
    double OriginY; // mm
    double Reserved1;
    double Reserved2;
    double ParkX; // device HP-GL units
    double ParkY;
};

namespace DeviceTypes {

inline constexpr uint32_t DeviceTypeCount = 10;

// The record of a code; codes outside 0..9 read the record of 0.
const DeviceTypeParams& Params(uint32_t code);

// The device type the engine draws for; 0 until one is selected.
uint32_t ActiveDeviceTypeCode();
void SetActiveDeviceTypeCode(uint32_t code);
const DeviceTypeParams& ActiveParams();

// Job headers differ by device type: types 0, 1, 2 and 4 end with a pen-up statement.
bool HeaderEndsWithPenUp(uint32_t code);

} // namespace DeviceTypes
