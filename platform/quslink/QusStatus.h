#pragma once
// The statuses of the USB access library (QusLink.h), one table with a text per status.

#include <cstdint>

inline constexpr uint32_t QusStatusSuccess = 0;
inline constexpr uint32_t QusStatusInvalidHandle = 0xE01F0001;
inline constexpr uint32_t QusStatusInvalidParameter = 0xE01F0002;
inline constexpr uint32_t QusStatusNoMoreDevices = 0xE01F0003;
inline constexpr uint32_t QusStatusNotSupported = 0xE01F0004;
inline constexpr uint32_t QusStatusAccessDenied = 0xE01F0005; // no permission, or another driver holds it
inline constexpr uint32_t QusStatusTimedOut = 0xE01F0006;
// The device stalled the request: a reset of the device makes it take requests again.
inline constexpr uint32_t QusStatusRequestStalled = 0xE01F0007;
inline constexpr uint32_t QusStatusDeviceGone = 0xE01F0008;
inline constexpr uint32_t QusStatusIoError = 0xE01F0009;
inline constexpr uint32_t QusStatusNoMemory = 0xE01F000A;
inline constexpr uint32_t QusStatusOverflow = 0xE01F000B; // the device sent more than was asked for
inline constexpr uint32_t QusStatusLockNotHeld = 0xE01F000C;

namespace QusLink {

// The text of a status; "Unknown status" for a status not in the table.
const char* StatusText(uint32_t status);

} // namespace QusLink
