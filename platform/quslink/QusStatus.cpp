/*
 * Turns a status number into fixed English text by a linear search of a constant table, with a
 * fallback for numbers the table lacks.
 */
#include "platform/quslink/QusStatus.h"

#include <array>

namespace QusLink {
namespace {

struct StatusRow {
    uint32_t Status;
    const char* Text;
};

// The size must grow with each added row: a surplus row fails to compile.
constexpr std::array<StatusRow, 13> StatusTexts = {{
    {QusStatusSuccess, "Success"},
    {QusStatusInvalidHandle, "Invalid handle"},
    {QusStatusInvalidParameter, "Invalid parameter"},
    {QusStatusNoMoreDevices, "No more devices"},
    {QusStatusNotSupported, "Not supported"},
    {QusStatusAccessDenied, "Access denied or device busy"},
    {QusStatusTimedOut, "Transfer timed out"},
    {QusStatusRequestStalled, "Request stalled by the device"},
    {QusStatusDeviceGone, "Device disconnected"},
    {QusStatusIoError, "Input/output error"},
    {QusStatusNoMemory, "Out of memory"},
    {QusStatusOverflow, "Device sent more data than requested"},
    {QusStatusLockNotHeld, "Device lock not held"},
}};

} // namespace

// 0xE01F0006 gives "Transfer timed out". The result is a string literal, so callers neither free
// it nor copy it to keep it.
const char* StatusText(uint32_t status) {
    for (const StatusRow& row : StatusTexts) {
        if (row.Status == status) {
            return row.Text;
        }
    }
    return "Unknown status";
}

} // namespace QusLink
