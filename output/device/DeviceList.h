#pragma once
// The reader of the plotter library's device list text: one line per device,
// "position;printer name;serial number;type code;kind;flags" and a line feed.

#include "plotbinding/OutputState.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace NVPlotCalls {

// The first count lines of the text. Nothing when a line lacks a separator or its line feed, or a
// number field is not a plain decimal 32-bit number; the reader never looks past the text.
std::optional<std::vector<PlotterInfo>> ParseDeviceList(std::string_view text, std::size_t count);

// The same device by what the list says of it: its name, serial number, type code and kind (its
// position moves when another device leaves or joins).
bool SameDevice(const PlotterInfo& a, const PlotterInfo& b);

} // namespace NVPlotCalls
