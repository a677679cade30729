#pragma once
// The classes of the device types, tested on a type's name: which types plot, engrave or print.

#include <string_view>

namespace Common {

// Device classes as the class tests name them. Plotter, Engrave and Printer are the classes of
// pasting; Engraver is the engraver class alone; PrinterA the sheet printers "Printer A3"/"Printer A4".
enum class DeviceClass { Plotter, Engrave, Engraver, Printer, PrinterA, PrinterEndless };

// The one test of a device type's class.
bool IsDeviceClass(std::string_view deviceType, DeviceClass deviceClass);

// The name the class tests read: the type itself, or the class name of a type whose name does not
// begin with it.
std::string_view ClassText(std::string_view deviceType);

} // namespace Common
