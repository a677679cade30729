#pragma once
// Running a device command (DeviceCommands.h) on the USB printer-class device of a device-list
// entry: the device is found on the bus (platform/usbprint/UsbPrint.h) by the entry's profile vendor
// and product id and its USB instance key, its printer interface claimed for the one command and
// released after it.
//
// Time-outs: 10 ms for the dummy command, 1000 ms for every other, on the claim and on every
// transfer; a bulk command's answer waits at most twice: once for its first read with the length,
// once for all the reads of the rest together. A device another driver or program holds (UsbPrint.h)
// fails with Busy at once or within the claim's time-out.

#include "platform/usbprint/UsbPrint.h"
#include "plotlib/device/DeviceList.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr uint32_t DummyCommandTimeoutMs = 10;
inline constexpr uint32_t DeviceCommandTimeoutMs = 1000;
inline constexpr std::size_t CommandWithDataLimit = 49; // bytes of command and data together
inline constexpr std::size_t BulkAnswerCapacity = 1024; // an answer length above it fails
inline constexpr std::size_t FirstReadSize = 64;
inline constexpr std::size_t VendorAnswerCapacity = 512;
inline constexpr uint32_t MaxDrainedAnswers = 32;

// The attached device of the entry: its profile's vendor and product id and its USB instance key
// (letter case ignored); nullopt when none is attached or the entry has no profile.
std::optional<UsbPrint::DeviceInfo> FindUsbPrinterDevice(const PlotterListEntry& entry);

// data is in and out: appended for a command with DataFollows, and replaced by the answer of a
// command that returns one. False when the entry or its profile has no such command, the device is
// not found, cannot be claimed, refuses or times out, or answers short; data is then unchanged.
bool ExecuteDeviceCommand(int16_t deviceListIndex, uint32_t commandIndex, std::string& data);
// The same on an entry that enumeration is still filling.
bool ExecuteDeviceCommand(const PlotterListEntry& entry, uint32_t commandIndex, std::string& data);
// The same with the reason of a failure: the transfer's code, Busy for a device held elsewhere,
// NoDevice also for an entry without that profile or command.
UsbPrint::UsbResult RunDeviceCommand(const PlotterListEntry& entry, uint32_t commandIndex, std::string& data);

// Generation 0: runs the dummy command until it fails (at most MaxDrainedAnswers times), which reads
// away answers still waiting in the device. Generation 1 keeps no answers: nothing is done.
void DrainDeviceAnswers(int16_t deviceListIndex);
void DrainDeviceAnswers(const PlotterListEntry& entry);
