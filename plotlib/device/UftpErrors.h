#pragma once
// The file-transfer layer's error codes: a nonzero 2-byte device status s is kept as
// s OR UftpDeviceStatusBits; an invalid connection is UftpInvalidHandle; every other code is a
// status of the USB access library (platform/quslink/QusStatus.h).

#include <cstdint>
#include <string>

inline constexpr uint32_t UftpDeviceStatusBits = 0xEF000000;
inline constexpr uint32_t UftpFileNotFound = 0xEF001100;
inline constexpr uint32_t UftpAllocationFailure = 0xEF002100;
inline constexpr uint32_t UftpFileCountError = 0xEF003100;
inline constexpr uint32_t UftpNoFreeSpace = 0xEF004100;
inline constexpr uint32_t UftpInvalidHandle = 0xFFFFFFFF;

// The text of a code: the table's for the layer's own codes (and for a device status the table
// lacks, "Device status 0x...."), else the USB access library's text, else "Unknown status" when
// the library is not bound.
std::string GetUftpErrorText(uint32_t code);
