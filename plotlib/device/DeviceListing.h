#pragma once
// The machine's device list: the devices of the USB access library first, then the printers whose
// device matches a row of the device profiles (DeviceProfiles.h) by its hardware id
// (HardwareId.h). Printers are machine.ini's [Printers] in file order, then the CUPS queues; a
// printer's device text says where its device sits (PrinterPorts.h).
//
// A USB printer's IEEE 1284 id comes from the printer-class GET_DEVICE_ID, a parallel port's from
// the kernel. Printers on a serial line report no id and are never listed. Each listed printer gets
// a port name with its number: "LPT<n>:" and "COM<n>:" by its device file, "USB<nnn>" for a USB
// printer (numbered from 1 in the order the library first meets each device, and kept while it
// runs). A USB printer's instance key is its serial-number descriptor, else its bus-port path; its
// instance part is the bus-port path.
//
// Enumeration reports no errors: a printer at which a step fails is not listed; one that another
// driver or program holds stays listed as it was (UsbPrinterProbe.h). It blocks for the USB
// printer-class commands' time-outs (UsbPrinterCommands.h), a few per USB printer.
//
// The printer sources live in DevicePrinterSources.cpp, finding a printer's USB device in
// UsbPrinterLocation.h, asking it in UsbPrinterProbe.h.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DeviceListing {

struct SystemPrinter {
    std::string Name;
    std::string Device; // a CUPS device URI, or a machine.ini device ("lp:/dev/usb/lp0")
};

std::vector<SystemPrinter> MachineIniPrinters();
// machine.ini's printers, then the CUPS queues of other names.
std::vector<SystemPrinter> MachinePrinters();

using PrinterSource = std::vector<SystemPrinter> (*)();
// Null restores MachinePrinters.
void SetPrinterSource(PrinterSource source);
// Where /sys and /proc are looked up; empty restores "/".
void SetSystemRoot(const std::filesystem::path& root);

// Appends the USB-library devices at DeviceCount; none is installed until the USB-library channel is.
using UsbLibraryLister = void (*)();
void SetUsbLibraryLister(UsbLibraryLister lister);

// The enumerator of DeviceList.h: rebuilds the list and returns DeviceCount.
int32_t EnumerateMachineDevices();

// The serial number an answer of "Get Serial Number" gives: cut to 19 characters, then at its first
// CR; empty when at least 10 characters remain and the 5th to 10th are each "0" or a blank.
std::string SerialNumberOfAnswer(std::string_view answer);

} // namespace DeviceListing
