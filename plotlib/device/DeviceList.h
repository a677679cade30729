#pragma once
// The list of connected output devices, indexed by position: a channel opened for an entry, the
// device queries and the USB printer-class commands refer to entries by their index.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t DeviceListSize = 50;
inline constexpr std::size_t DeviceTextSize = 128;

struct PlotterListEntry {
    char PrinterName[DeviceTextSize] = {}; // printer name, or the display name of a USB-library device
    char PortName[DeviceTextSize] = {};    // "COM1:", "LPT1:", "USB001"; empty for USB-library devices
    char InstancePart[DeviceTextSize] = {};
    char SerialNumber[DeviceTextSize] = {};
    char UsbInstanceKey[DeviceTextSize] = {};
    uint16_t ListType = 0;
    uint16_t ToolKind = 0;
    uint16_t BrandFlags = 0;
    uint16_t PortKind = 0;
    uint16_t ProfileIndex = 0;
    uint16_t PortNumber = 0; // USB-library devices: position among the library's devices
};

// The entry's port number: for a USB-library device its position, otherwise the number in its port
// name after "COM", "LPT" or "USB" by its port kind ("USB001" is 1); the PortNumber field when the
// name has none.
int32_t ListedPortNumber(const PlotterListEntry& entry);

struct DeviceListTable {
    std::array<PlotterListEntry, DeviceListSize> Entries{};
    int16_t DeviceCount = 0;
};

DeviceListTable& DeviceList();

// Rebuilds the list through the enumerator the device-list code installs and returns the count;
// with none installed the list stays as it is.
using DeviceEnumerator = int32_t (*)();
void SetDeviceEnumerator(DeviceEnumerator enumerator);
int32_t EnumerateDevices();
