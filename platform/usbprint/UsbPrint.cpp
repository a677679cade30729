/*
 * Names and explains USB results, builds vendor requests and keeps the choice of the current bus.
 */
#include "platform/usbprint/UsbPrint.h"

#include "platform/error/ResultRows.h"
#include "platform/usbprint/UsbPrintLibusb.h"

namespace UsbPrint {
namespace {

// Rows follow the order of UsbResult; a new value needs its row at the same position.
constexpr Results::ResultRows<UsbResult> Rows = {{
    {"Ok", "Done."},
    {"NoDevice", "The USB device is not attached."},
    {"AccessDenied", "Access to the USB device is denied."},
    {"Busy", "The printer interface is in use by another program."},
    {"TimedOut", "The USB device did not answer in time."},
    {"Stalled", "The USB device refused the request."},
    {"Overflow", "The USB device sent more than was asked for."},
    {"IoFailed", "The USB transfer failed."},
}};

// Not owned; null means the libusb bus.
Bus* chosen = nullptr;

} // namespace

std::string_view ResultName(UsbResult result) {
    return Results::RowOf(Rows, result).Name;
}

std::string_view ResultText(UsbResult result) {
    return Results::RowOf(Rows, result).Text;
}

std::string InstanceKeyOf(const DeviceInfo& device) {
    return device.SerialNumber.empty() ? device.BusPortPath : device.SerialNumber;
}

// The second byte is the high one: 0x10 0x02 0x03 gives request 0x10 with value 0x0203.
ControlRequest VendorRequestOf(const std::array<uint8_t, 3>& bytes, uint8_t interfaceNumber) {
    return {bytes[0], static_cast<uint16_t>(bytes[1] << 8 | bytes[2]), interfaceNumber};
}

Bus& CurrentBus() {
    return chosen != nullptr ? *chosen : LibusbBus();
}

void SetCurrentBus(Bus* bus) {
    chosen = bus;
}

} // namespace UsbPrint
