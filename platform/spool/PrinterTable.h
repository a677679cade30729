#pragma once
// The printers and serial line settings that machine.ini declares, read only:
//
//   [Printers]
//   Plotter A3=tty:/dev/ttyUSB0       a serial device or pseudo-terminal, opened in raw mode
//   Scriber=lp:/dev/usb/lp0           a parallel or USB printer device file
//   Test Plotter=file:/tmp/plot.hpgl  each job appended to that file
//   [Serial]
//   /dev/ttyUSB0=9600,8,N,1,CTS       line settings of a terminal (the default when none is given)
//   [SOFTWARE\norvane]
//   PortWriteTimeout=10000            ms a printer's device or queue may take no byte before a
//                                     write fails (1 to 600000; the default otherwise)
//
// The file is read as the machine settings (platform/registry/MachineSections.h): section names are
// compared without regard to case, printer names exactly, in file order; values are taken verbatim.
// Values without a name are passed over, and so are devices of another form.
//
// The file is $NORVANE_MACHINE_CONFIG, else <folder of the module holding this code>/../etc/norvane/
// machine.ini, else /etc/norvane/machine.ini; a missing or unreadable file declares nothing.

#include "platform/serial/SerialPort.h"

#include <chrono>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace Spool {

enum class DeviceKind : uint8_t { File, Terminal, LinePrinter };

struct MachinePrinter {
    std::string Name;
    DeviceKind Kind;
    std::filesystem::path Path;
};

struct SerialLine {
    std::filesystem::path Path;
    Serial::LineSettings Settings;
};

inline constexpr std::chrono::milliseconds DefaultWriteTimeout{10000};
inline constexpr std::chrono::milliseconds LongestWriteTimeout{600000};

struct PrinterTable {
    std::vector<MachinePrinter> Printers;
    std::vector<SerialLine> SerialLines;
    std::chrono::milliseconds WriteTimeout = DefaultWriteTimeout;

    const MachinePrinter* FindPrinter(std::string_view name) const;
    // The configured settings of a terminal, else the defaults (9600 8N1, CTS flow control).
    Serial::LineSettings LineSettingsOf(const std::filesystem::path& device) const;
};

PrinterTable ReadPrinterTable(std::istream& in);
std::filesystem::path MachineConfigPath();
// ReadPrinterTable of MachineConfigPath(); an empty table when the file cannot be read.
PrinterTable LoadPrinterTable();

} // namespace Spool
