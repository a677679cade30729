#pragma once
// The built-in table of the printer models that are devices of this library: how each is found
// (USB vendor and product id, hardware id, HardwareId.h), which command set it speaks and what kind
// of device it is.

#include <array>
#include <cstdint>

struct DeviceProfile {
    uint16_t VendorId;
    uint16_t ProductId;
    const char* HardwareId;   // compared without regard to case
    const char* OemShortCode; // two capitals, or empty
    uint16_t Generation;      // the device command table (DeviceCommands.h)
    uint16_t ListType;        // 0 = decided by the device's firmware answer
    uint16_t ToolKind;        // 0 = ask the device, 1 pen, 2 engraving tool
    uint16_t BrandBit;        // 0x1 the maker's own devices, 0x2 to 0x100 other brands
};

inline constexpr std::size_t DeviceProfileCount = 48;
inline constexpr uint16_t ProfileVendorId = 0x2B7E;

// The rows, then one row of zeros.
extern const std::array<DeviceProfile, DeviceProfileCount + 1> DeviceProfiles;

// The first row whose hardware id equals the text without regard to case; -1 when none does.
int16_t FindDeviceProfile(const char* hardwareId);
