#pragma once
// The channel to devices of the USB access library (port kind 2). A job is collected in a temporary
// file (TempFiles.h) and sent whole as one file transfer (Uftp.h) when it ends; queries, device
// strings and the abort request go to the device at once. One device is open at a time, chosen by
// its position among the library's devices that carry UsbLibraryVendorId and UsbLibraryProductId.
//
// Every operation that talks to the device opens it first when none is open and returns the open
// failure (-4). Results are PlotResult codes. Waits: the library's transfer time-outs, and
// TransferWaitMs on the device clock before a file is sent.
//
// A channel's device is selected with its device-list entry: positions move when a device leaves
// the bus, so a device opened at the entry's position is first asked what it is (the listing's
// queries, through SetListedDeviceCheck) and refused (-4) unless it answers as the entry, and no byte goes to
// another device in its place. Only the listing selects bare positions. The listing
// (UsbLibraryDevices.h) stands over the channel: it asks through it and installs that check.

#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/Uftp.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace UsbLibraryChannel {

inline constexpr uint16_t UsbLibraryVendorId = ProfileVendorId;
inline constexpr uint16_t UsbLibraryProductId = 0x0010;
inline constexpr uint32_t UsbLibraryDeviceLimit = 255; // positions 0 to 254 are asked for
inline constexpr uint32_t TransferWaitMs = 100;
inline constexpr std::string_view AbortText = " ";

// The matching devices; 0 when the library cannot be loaded or has no device at all.
int32_t CountUsbLibraryDevices();
// The device to open: its position and, for a channel, the device-list entry it must answer as.
struct UsbLibrarySelection {
    uint32_t Position = 0;
    std::optional<PlotterListEntry> Listed;
};

// Another selection closes the open device first (sending its pending output).
void SelectUsbLibraryDevice(const UsbLibrarySelection& selection);
// The bare position, as the listing asks each device in turn.
void SelectUsbLibraryDevice(uint32_t position);
// The entry's device at the entry's position.
void SelectListedUsbLibraryDevice(const PlotterListEntry& entry);
const UsbLibrarySelection& SelectedUsbLibraryDevice();
// Opens the selected device and its transfer connection (at once 0 when it is open): 0 or -4, also
// when the device at the position does not answer as the selected entry.
int32_t OpenUsbLibraryDevice();
// Sends pending output (output that cannot be sent is dropped), ends the connection, closes the
// device.
void CloseUsbLibraryDevice();
bool IsUsbLibraryDeviceOpen();

// Appends job bytes to the temporary file, made on first use, in pieces of 64 KiB: 0, -2, or -3 when
// its file system would keep less than TempFiles::MinFreeBytes free.
int16_t WriteUsbTempFile(std::string_view bytes);
// Deletes the job files earlier runs left (TempFiles::RemoveStaleTempFiles): the number deleted.
int RemoveStaleUsbTempFiles();
// Sends the temporary file, when there is one, and deletes it whatever the outcome: 0, -4, or the
// code of writing its last bytes (-2, -3).
int32_t TransferUsbTempFile();
// A device string (pending output is not sent first): 0 or -4.
int32_t SendUsbLibraryString(std::string_view text);
// Sends pending output, then the file: 0 or -4.
int32_t SendFileToUsbLibraryDevice(const std::filesystem::path& path);
// Sends a firmware image as a firmware file transfer: 0 or -4.
int32_t SendFirmwareToUsbLibraryDevice(const std::filesystem::path& path);
// Drops pending output, sends the abort request with AbortText and closes the device: 0, or the
// open failure (pending output is dropped all the same).
int32_t AbortUsbLibraryOutput();
// Asks the device (an answer has at most UftpAnswerLimit bytes). The answer, cut to size - 1 bytes
// and then at its first CR, is stored zero-terminated; the result is the answer's length as sent,
// at most size - 1. A failed query empties the answer and gives -4; no buffer or size 0 gives -1.
int32_t QueryDeviceUsbLibrary(std::string_view command, char* answer, uint32_t size);

// The open device's transfer connection, or null.
UftpConnection* CurrentUsbLibraryConnection();

// Whether the device open on the channel answers as the entry; the listing installs it
// (UsbLibraryDevices::InstallUsbLibraryDevices). Until it does, a device selected with its entry is
// not opened (-4).
using ListedDeviceCheck = bool (*)(const PlotterListEntry& entry);
void SetListedDeviceCheck(ListedDeviceCheck check);

// Makes this channel the port of kind-2 channels (UsbLibraryPort.h).
void InstallUsbLibraryChannel();

} // namespace UsbLibraryChannel
