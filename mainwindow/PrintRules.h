#pragma once
// What the output commands decide from the device type alone.

#include <cstdint>
#include <string_view>

namespace MainWindow {

inline constexpr int32_t kKindPlotting = 1;
inline constexpr int32_t kKindEngraving = 2;

// The device-list kind filter of an output run: plotting for the plotter class, else engraving.
int32_t DeviceKindFilter(std::string_view deviceType);
// The sheet printers that are calibrated without a device: "Printer A3", "Printer A4" and
// "Printer Slate Wren".
bool IsPrinterSheetType(std::string_view deviceType);

} // namespace MainWindow
