#pragma once
// Where a listed printer's USB device sits: the attached printer-class device behind a printer's
// port (by its bus-port path, its serial number, or its maker and model), its IEEE 1284 id, and the
// "USB<nnn>" port name the library gives it.

#include "platform/usbprint/UsbPrint.h"
#include "plotlib/device/PrinterPorts.h"

#include <optional>
#include <string>

namespace DeviceListing {

struct LocatedDevice {
    UsbPrint::DeviceInfo Device;
    std::string DeviceId;
};

// The device of a USB printer port whose id could be read; nullopt when none is attached.
std::optional<LocatedDevice> LocateUsbDevice(const PrinterPorts::PrinterPort& port);

// "USB001" for the first USB printer the library meets; a device keeps its number while the
// library runs.
std::string UsbPortNameOf(const UsbPrint::DeviceInfo& device);

} // namespace DeviceListing
