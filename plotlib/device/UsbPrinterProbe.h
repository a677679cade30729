#pragma once
// What the device list asks a USB printer it found: whether it is online, its tool, its firmware
// (which decides the list type of rows that leave it open) and its serial number. A printer that
// another driver or program holds keeps what the list knew of it.

#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceProfiles.h"

#include <cstdint>

namespace DeviceListing {

enum class Answered : uint8_t { Yes, No, Busy };

// Fills the entry from the device's answers: No when it is not to be listed, Busy when another
// driver or program holds it.
Answered AskUsbPrinter(PlotterListEntry& entry, const DeviceProfile& profile);

// A busy printer takes the list type, tool kind and serial number of its entry in the list before;
// one the list never met keeps its profile's, and is not listed (false) when its firmware must
// decide its list type.
bool KeepBusyPrinter(PlotterListEntry& entry, const DeviceProfile& profile, const DeviceListTable& before);

} // namespace DeviceListing
