/*
 * Ties four help menu items to their PDF file names in a constant table and tests on disk whether
 * an item's PDF is present.
 */
#include "mainwindow/SymbolCharts.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace MainWindow {

namespace {

constexpr std::array kCharts = {
    SymbolChart{"mnuSymbols1", "Symbols_1.pdf"},
    SymbolChart{"mnuSymbols2", "Symbols_2.pdf"},
    SymbolChart{"mnuIEC60417Symbols", "IEC60417_Symbols.pdf"},
    SymbolChart{"mnuChineseSymbols", "Chinese_Symbols.pdf"},
};

} // namespace

std::span<const SymbolChart> SymbolCharts() {
    return kCharts;
}

std::string_view SymbolChartOf(std::string_view item) {
    const auto found = std::find_if(kCharts.begin(), kCharts.end(),
                                    [&](const SymbolChart& chart) { return chart.item == item; });
    return found == kCharts.end() ? std::string_view{} : found->document;
}

bool SymbolChartShipped(std::string_view item, const std::filesystem::path& programFolder) {
    const std::string_view document = SymbolChartOf(item);
    std::error_code error;
    // An item without a chart is turned down before the disk is asked. With the error code, a
    // failed query gives false instead of an exception.
    return !document.empty() && std::filesystem::is_regular_file(programFolder / document, error);
}

} // namespace MainWindow
