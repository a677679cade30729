/*
 * Looks up the name and text of a result code in a constant table. ResultName and ResultText both
 * go through RowOf, which uses the negated code as the row number and gives null for codes below
 * the lowest.
 */
#include "plotlib/device/ResultCodes.h"

#include <array>

namespace {

struct ResultRow {
    PlotResult Result;
    std::string_view Name;
    std::string_view Text;
};

constexpr std::array<ResultRow, 1 - LowestPlotResult> ResultRows = {{
    {PlotResult::Ok, "Ok", "Success."},
    {PlotResult::BadArgument, "BadArgument", "An argument is missing or out of range."},
    {PlotResult::FontOrFileError, "FontOrFileError", "A font, program or file cannot be used."},
    {PlotResult::TempFileError, "TempFileError", "A temporary file cannot be created."},
    {PlotResult::DeviceFailure, "DeviceFailure", "The device or its output channel failed."},
    {PlotResult::NotInitialised, "NotInitialised", "The plotter is not initialised."},
    {PlotResult::SpoolNotDrained, "SpoolNotDrained", "The print job did not drain in time."},
    {PlotResult::HandshakeTimedOut, "HandshakeTimedOut", "The device's answer handshake timed out."},
    {PlotResult::NotHpgl, "NotHpgl", "The file holds no HP-GL statement."},
}};

// Evaluated at compile time: row i must hold code -i. A row left out at the end would be
// zero-filled, read as code 0 and fail the check too.
constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < ResultRows.size(); ++i) {
        if (Code(ResultRows[i].Result) != -static_cast<int32_t>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInOrder(), "one row per code, 0 down to the lowest");

const ResultRow* RowOf(int32_t code) {
    if (code >= 0) {
        return &ResultRows[0];
    }
    // The bound is tested before the negation, so the smallest int32_t is never negated. Code -4
    // gives row 4, DeviceFailure.
    return code >= LowestPlotResult ? &ResultRows[static_cast<std::size_t>(-code)] : nullptr;
}

} // namespace

std::string_view ResultName(int32_t code) {
    const ResultRow* row = RowOf(code);
    return row != nullptr ? row->Name : "Unknown";
}

std::string_view ResultText(int32_t code) {
    const ResultRow* row = RowOf(code);
    return row != nullptr ? row->Text : "Unknown result code.";
}
