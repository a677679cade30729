/*
 * Sorts device types by device class or exact name; every class other than plotter counts as
 * engraving, so PrintProject handles printers beforehand.
 */
#include "mainwindow/PrintRules.h"

#include "data/DeviceClasses.h"

namespace MainWindow {

int32_t DeviceKindFilter(std::string_view deviceType) {
    return Common::IsDeviceClass(deviceType, Common::DeviceClass::Plotter) ? kKindPlotting : kKindEngraving;
}

bool IsPrinterSheetType(std::string_view deviceType) {
    return deviceType == "Printer A3" || deviceType == "Printer A4" || deviceType == "Printer Slate Wren";
}

} // namespace MainWindow
