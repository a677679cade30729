/*
 * Cuts the list text into fields from front to back. Each read shortens the same view, so the
 * fields must be taken in the order they stand in a line. A missing separator or a bad number
 * travels on as an empty optional and is judged once per line, where a single one discards the
 * whole result.
 */
#include "output/device/DeviceList.h"

#include <charconv>
#include <cstdint>

namespace NVPlotCalls {

namespace {

// The field up to the next stop character; the rest of the text after it.
std::optional<std::string_view> NextField(std::string_view& text, char stop) {
    const std::size_t end = text.find(stop);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end + 1);
    return field;
}

std::optional<int32_t> Number(std::optional<std::string_view> field) {
    if (!field || field->empty())
        return std::nullopt;
    int32_t value = 0;
    const char* first = field->data();
    const char* last = first + field->size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Parsing stops at the first character that does not fit, so "12x" yields 12 but leaves end
    // before last and is refused.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::vector<PlotterInfo>> ParseDeviceList(std::string_view text, std::size_t count) {
    std::vector<PlotterInfo> devices;
    // Capped by the text length, so a large count with a short text reserves no room for lines
    // that cannot be there.
    devices.reserve(std::min<std::size_t>(count, text.size()));
    for (std::size_t line = 0; line < count; ++line) {
        PlotterInfo device;
        const auto index = Number(NextField(text, ';'));
        const auto name = NextField(text, ';');
        const auto serial = NextField(text, ';');
        const auto type = Number(NextField(text, ';'));
        const auto kind = Number(NextField(text, ';'));
        const auto flags = Number(NextField(text, '\n'));
        if (!index || !name || !serial || !type || !kind || !flags)
            return std::nullopt;
        device.Index = *index;
        device.PrinterName = *name;
        device.SerialNumber = *serial;
        device.TypeCode = *type;
        device.Kind = *kind;
        device.Flags = *flags;
        devices.push_back(std::move(device));
    }
    return devices;
}

bool SameDevice(const PlotterInfo& a, const PlotterInfo& b) {
    return a.PrinterName == b.PrinterName && a.SerialNumber == b.SerialNumber && a.TypeCode == b.TypeCode &&
           a.Kind == b.Kind;
}

} // namespace NVPlotCalls
