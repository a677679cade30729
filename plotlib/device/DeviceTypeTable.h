#pragma once
// What the device type codes 0 to 9 mean for channels, queries and the USB port kinds. The scale
// and origin of each type are the engine's (plotlib/engine/DeviceTypeParams.h).

#include <cstdint>
#include <string_view>

namespace DeviceTypeTable {

inline constexpr int32_t DeviceTypeCount = 10;

struct DeviceTypeInfo {
    std::string_view ChannelPrinterName; // printer of a channel on port kinds 0 to 2
    bool AnswersQueries;                 // and takes a pen option; allowed on the USB port kinds
    bool ResetAfterAbort;                // ESC ".K:" is sent after an aborted job
};

bool IsValid(int32_t deviceType);
// The row of a valid code.
const DeviceTypeInfo& Info(int32_t deviceType);
// Types 0, 1, 2 and 4 are refused on port kinds 2 and 3.
bool AllowedOnUsbPort(int32_t deviceType);
// The device list's list type as a device type code: 0 to 7 by the table, any other value 0.
int32_t DeviceTypeOfListType(int32_t listType);

} // namespace DeviceTypeTable
