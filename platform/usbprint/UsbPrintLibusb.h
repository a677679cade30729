#pragma once
// The libusb-1.0 back-end of the printer-class interface: one libusb context for the process,
// created at first use. Devices whose node cannot be opened are listed without a serial number.

#include "platform/usbprint/UsbPrint.h"

namespace UsbPrint {

Bus& LibusbBus();
// The code of a failed libusb call from its LIBUSB_ERROR_* value.
UsbResult ResultOfLibusbError(int error);

} // namespace UsbPrint
