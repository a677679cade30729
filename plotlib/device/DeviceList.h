#pragma once
// The list of connected output devices, indexed by position: a channel opened for an entry, the
// device queries and the USB printer-class commands refer to entries by their index.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t DeviceListSize = 50;
inline constexpr std::size_t DeviceTextSize = 128;
// The ProfileIndex of an entry that no profile row describes: a device of the USB access library.
inline constexpr uint16_t NoDeviceProfile = 0xFFFF;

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
    uint16_t ProfileIndex = 0; // row of DeviceProfiles, or NoDeviceProfile
    uint16_t PortNumber = 0;   // USB-library devices: position among the library's devices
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

// Rebuilds the list through the installed enumerator (the machine's is DeviceListing.h's
// EnumerateMachineDevices, which the library installs when it loads) and returns the count; with
// none installed the list stays as it is. Afterwards CurrentDeviceIndex and the channels' device-list
// indices are re-resolved by identity (SameDevice), a USB-library channel's port number following
// its device's new position: an entry that vanished leaves CurrentDeviceIndex at -1 and its channels
// at DeviceListSize, which addresses no device, so no channel ever reaches another device by position.
using DeviceEnumerator = int32_t (*)();
void SetDeviceEnumerator(DeviceEnumerator enumerator);
int32_t EnumerateDevices();

// Same device: port kind and printer name equal, and then for a device of the USB access library
// its list type, tool kind, brand and serial number (not its position, which moves when a device
// before it leaves the bus), for a printer its port name and USB instance key.
bool SameDevice(const PlotterListEntry& a, const PlotterListEntry& b);

// The list type of an API device type code 0 to 11 (0 for the others).
int32_t ListTypeOfDeviceType(int32_t deviceType);

// The list as text lines "<index>;<printer>;<serial>;<API device type>;<tool kind>;<brand flags>\n"
// of the entries that pass the filters. typeFilter (read as signed): -1 every entry, 30 list types
// 1 and 6, 60 list types 2, 4 and 5, else an API device type code (one mapping to list type 0 lists
// nothing); kindFilter: -1 any, else the tool kind (2 also takes 3 and 4); flagMask: -1 any, else
// brand flags AND mask is not 0. The buffer (may be null) is emptied first and gets the lines while
// they fit with the terminating zero in size. Result: the line count when all lines fit, else minus
// their total length (a caller retries with at least its negation plus one).
int32_t FormatDeviceList(uint16_t typeFilter, int16_t kindFilter, int16_t flagMask, char* buffer,
                         int32_t size);
