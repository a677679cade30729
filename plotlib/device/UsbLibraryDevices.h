#pragma once
// The USB-library devices of the device list (DeviceList.h): each matching device of the USB access
// library is asked for its model ("5"), firmware ("6"), tool ("A") and serial number ("S:", as
// "Get Serial Number" of a USB printer; a device that does not answer it is listed without one) and
// listed with its list type, brand, tool kind, serial number and display name. A device of the
// maker answering a boot program's model code is in update mode (list type 99). Of several alike
// devices (same list type, tool kind and brand) only the first is listed. The device is left
// closed, and the channel's selection as it was, so that a channel open on one device does not send
// its next job to the last one asked.
//
// The model texts of the other brands below are configuration data of the deliverable.

#include <string_view>

struct PlotterListEntry;

namespace UsbLibraryDevices {

inline constexpr std::string_view UpdateModeSuffix = "update mode";
inline constexpr std::string_view Brand8ModelPrefix = "LM-TAGR"; // seven characters
inline constexpr std::string_view Brand8FirstVariant = "LM-TAGR A4";
inline constexpr std::string_view Brand8SecondVariant = "LM-TAGR XL"; // extra-large
inline constexpr std::string_view Brand2Marker = "OSTREL";
inline constexpr std::string_view Brand4Marker = "KAVERN";
inline constexpr std::string_view Brand2Name = "Ostrel OP";
inline constexpr std::string_view Brand4Name = "Kavern Marker";
inline constexpr std::string_view BasicA4Name = "KP100 A4";
inline constexpr std::string_view EngraverA4Name = "KE300 A4";

// Whether the device open on the channel is the entry's: asked as the listing asks, it gives an
// entry that is the same device (SameDevice, DeviceList.h).
bool AnswersAs(const PlotterListEntry& entry);

} // namespace UsbLibraryDevices

// Appends the devices at DeviceCount; nothing when the library cannot be loaded.
void ListUsbLibraryDevices();

namespace UsbLibraryDevices {

// Installs the channel (UsbLibraryChannel::InstallUsbLibraryChannel), its check that a listed device
// answers as its entry (AnswersAs), and these devices' listing in the device list
// (DeviceListing::SetUsbLibraryLister).
void InstallUsbLibraryDevices();

} // namespace UsbLibraryDevices
