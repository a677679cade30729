#pragma once
// Where a printer's device sits, from its device text: a CUPS device URI or a machine.ini device.
//
//   lp:/dev/lp<k>, parallel:/dev/lp<k>     parallel port LPT<k+1>:, its IEEE 1284 id from
//                                          <root>/proc/sys/dev/parport/parport<k>/autoprobe
//   tty:/dev/ttyS<k>, serial:/dev/ttyS<k>  serial port COM<k+1>: (a serial line reports no id)
//   lp:/dev/usb/lp<k>                      the USB printer behind <root>/sys/class/usbmisc/lp<k>/device
//                                          (a link to its interface "1-2.3:1.0": bus-port path 1-2.3)
//   usb://<maker>/<model>?serial=<number>  the USB printer of that serial number, else of that maker
//                                          and model
//
// <root> is "/" on a machine and a fixture folder in tests. Anything else (file:, ipp:, a pseudo-
// terminal) is no device of the list.

#include "plotlib/device/PlotChannel.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace PrinterPorts {

struct PrinterPort {
    PortKind Kind = PortKindCom;
    std::string PortName;        // "LPT1:", "COM2:"; USB printers get theirs when their device is known
    uint32_t PortIndex = 0;      // k of the device file
    std::string UsbBusPortPath;  // lp:/dev/usb/lp<k>
    std::string UsbSerialNumber; // usb:// URIs
    std::string UsbManufacturer;
    std::string UsbModel;
};

std::optional<PrinterPort> PortOfDevice(std::string_view device, const std::filesystem::path& root);

// The IEEE 1284 id the kernel read from the device on parallel port k; empty when none.
std::string ParallelDeviceId(uint32_t portIndex, const std::filesystem::path& root);

} // namespace PrinterPorts
