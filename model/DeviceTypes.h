#pragma once
// The current device and the device types: work areas, display names, printers; the device classes
// (data/DeviceClasses.h) come with it.

#include "data/DeviceClasses.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DeviceStateRecord {
    std::string StdDeviceType;     // the per-user standard device type
    std::string ChosenDeviceType;  // last picked in the devices dialog outside a new project
    std::string CurrentDeviceType; // the current project's device type; empty = none
    std::string CurrentDeviceName; // its translated display name
    std::string CurrentPrinterName;
    int32_t WorkAreaWidth = 0; // micrometres
    int32_t WorkAreaHeight = 0;
};

namespace Common {

// True when both types are of one class, or when targetType is "Printer Slate Wren", which takes
// anything; otherwise shows "msg022" and returns false.
bool CheckSameDeviceClass(std::string_view sourceType, std::string_view targetType);

struct WorkArea {
    int32_t Width;
    int32_t Height;
};
// The work area of a device type; nullopt for a type that is not in the table.
std::optional<WorkArea> WorkAreaOf(std::string_view deviceType);

// The Others key of a device type's display name: "dev" and the type without blanks.
std::string DisplayNameKey(std::string_view deviceType);

// WorkAreaWidth/Height from CurrentDeviceType; an unknown type leaves them unchanged.
void SetWorkArea();
// Makes the type current with its display name and its printer (every device class).
void MakeDeviceCurrent(const std::string& deviceType);
// CurrentDeviceName again from the current type, after the display names changed language.
void RenewDeviceName();
// Makes the type current without a check (printer only for printer types).
void SetDeviceType(const std::string& deviceType);
// Chooses the device for a new or opened project; an empty type asks (unless only one is in use).
bool SelectDevice(const std::string& deviceType);
// The start device from the per-user setting "StdDeviceType".
void InitDeviceType();

} // namespace Common
