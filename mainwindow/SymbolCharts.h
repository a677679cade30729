#pragma once
// The symbol charts of the help menu: one PDF in the program folder for each symbol font, with the
// font's codes and glyphs. A chart comes only with its symbol font; the menu item of a chart that is
// not in the program folder is disabled.

#include <filesystem>
#include <span>
#include <string_view>

namespace MainWindow {

struct SymbolChart {
    std::string_view item;     // the help menu item
    std::string_view document; // the chart in the program folder
};

// mnuSymbols1, mnuSymbols2, mnuIEC60417Symbols and mnuChineseSymbols with their charts.
std::span<const SymbolChart> SymbolCharts();

// The chart of a menu item; empty for an item that has none.
std::string_view SymbolChartOf(std::string_view item);

// Whether the chart of the item is in the program folder.
bool SymbolChartShipped(std::string_view item, const std::filesystem::path& programFolder);

} // namespace MainWindow
