/*
 * Turns a status code into text by trying three sources in turn: a fixed table, a format for
 * device statuses, and the USB library, which is bound on demand.
 */
#include "plotlib/device/UftpErrors.h"

#include "plotlib/device/UsbLibraryBinding.h"

#include <array>
#include <cstdio>

namespace {

struct UftpErrorRow {
    uint32_t Code;
    const char* Text;
};

constexpr std::array<UftpErrorRow, 5> UftpErrorTexts = {{
    {UftpFileNotFound, "Specified file doesn't exist"},
    {UftpAllocationFailure, "Device memory allocation failure"},
    {UftpFileCountError, "File count restriction error"},
    {UftpNoFreeSpace, "No enought free space"},
    {UftpInvalidHandle, "Invalid UFTP handle"},
}};

} // namespace

std::string GetUftpErrorText(uint32_t code) {
    // The table goes first because 0xFFFFFFFF also contains all the bits of UftpDeviceStatusBits;
    // after the range test it would come out as "Device status 0xFFFF".
    for (const UftpErrorRow& row : UftpErrorTexts) {
        if (row.Code == code) {
            return row.Text;
        }
    }
    if ((code & UftpDeviceStatusBits) == UftpDeviceStatusBits) {
        char text[32];
        std::snprintf(text, sizeof text, "Device status 0x%04X", static_cast<unsigned>(code & 0xFFFF));
        return text;
    }
    if (UsbLibraryBinding::LoadUsbLibrary() != 0) {
        return "Unknown status";
    }
    return UsbLibraryBinding::UsbLibrary().GetErrorText(code);
}
