/*
 * Looks up fixed plotting parameters by device type code and remembers which type is active. Codes
 * pass through Checked before they index the table or are stored, so activeCode is a valid index
 * at all times.
 */
#include "plotlib/engine/DeviceTypeParams.h"

#include <array>

namespace DeviceTypes {
namespace {

// The row number is the device type code, so the order must stay. A row left out at the end would
// be filled with zeros, scale factors included.
constexpr std::array<DeviceTypeParams, DeviceTypeCount> Table = {{
    {1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 19300.9, 4500.0},
    {1.00069, 1.00069, 0.0, 0.0, 0.0, 0.0, 43100.0, 50000.0},
    {1.00069, 1.000189655, 0.0, 0.0, 0.0, 0.0, 43100.0, 50000.0},
    {1.0, 1.0, -5.0, 0.0, 0.0, 0.0, 43100.0, 50000.0},
    {0.4, 0.4, 0.0, 0.0, 0.0, 0.0, 431.0, 500.0},
    {1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 61200.0, 50000.0},
    {1.0, 1.0, -5.0, 0.0, 0.0, 0.0, 22400.0, 50000.0},
    {1.0, 1.0, -5.0, 0.0, 0.0, 0.0, 27500.0, 50000.0},
    {1.0, 1.0, -5.0, 0.0, 0.0, 0.0, 27500.0, 50000.0},
    {1.0, 1.0, -5.0, 0.0, 0.0, 0.0, 431.0, 50000.0},
}};

uint32_t activeCode = 0;

uint32_t Checked(uint32_t code) {
    return code < DeviceTypeCount ? code : 0;
}

} // namespace

const DeviceTypeParams& Params(uint32_t code) {
    return Table[Checked(code)];
}

uint32_t ActiveDeviceTypeCode() {
    return activeCode;
}

// A code out of range selects type 0: 12 is stored as 0.
void SetActiveDeviceTypeCode(uint32_t code) {
    activeCode = Checked(code);
}

const DeviceTypeParams& ActiveParams() {
    return Table[activeCode];
}

bool HeaderEndsWithPenUp(uint32_t code) {
    return code <= 2 || code == 4;
}

} // namespace DeviceTypes
