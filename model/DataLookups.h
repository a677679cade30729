#pragma once
// What the project model reads of the data files and the per-user settings, in one place.

#include <string>
#include <string_view>
#include <vector>

namespace DataLookups {

// The device types in use, in sort order.
std::vector<std::string> DeviceTypesInUse();
// The printer assigned to a device type in the user file; empty when there is none.
std::string PrinterOf(std::string_view deviceType);
// The per-user setting "StdDeviceType" of section "Settings"; empty when missing.
std::string StdDeviceTypeSetting();

} // namespace DataLookups
