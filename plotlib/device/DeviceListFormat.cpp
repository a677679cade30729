/*
 * Writes the device list as text for a caller's buffer, and maps API device type codes to list
 * types for that purpose. Each entry passes three filters before its line is built. A running
 * total of the line lengths decides whether a line is copied or only measured, so one pass yields
 * either the line count or the space needed.
 */
#include "plotlib/device/DeviceList.h"

#include "plotlib/device/DeviceTypeTable.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string>

namespace {

constexpr int16_t AnyValue = -1;
constexpr int16_t PenPlotterFilter = 30; // A3 pen plotters and A3 engravers
constexpr int16_t A4DeviceFilter = 60;   // A4 pen, basic and engraving devices
// Indexed by API device type code: code 3 gives list type 1, code 8 gives 5. A 0 marks a code
// without a list type of its own.
constexpr std::array<int32_t, 12> ListTypeOfDevice = {0, 0, 0, 1, 0, 0, 2, 4, 5, 6, 0, 0};

bool PassesType(int16_t filter, uint16_t listType) {
    switch (filter) {
    case AnyValue:
        return true;
    case PenPlotterFilter:
        return listType == 1 || listType == 6;
    case A4DeviceFilter:
        return listType == 2 || listType == 4 || listType == 5;
    default:
        // FormatDeviceList has already turned away codes that map to 0; otherwise they would match
        // the entries whose list type is 0.
        return listType == ListTypeOfDeviceType(filter);
    }
}

bool PassesKind(int16_t filter, uint16_t toolKind) {
    return filter == AnyValue || toolKind == static_cast<uint16_t>(filter) ||
           (filter == 2 && (toolKind == 3 || toolKind == 4));
}

bool PassesFlags(int16_t mask, uint16_t brandFlags) {
    return mask == AnyValue || (brandFlags & static_cast<uint16_t>(mask)) != 0;
}

void AppendNumber(std::string& line, int32_t value) {
    // The longest int32_t takes 11 characters, so the conversion cannot run out of room and the
    // error needs no check.
    std::array<char, 16> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    line.append(digits.data(), end);
}

void AppendText(std::string& line, const char (&field)[DeviceTextSize]) {
    // The length is bounded by the field, so a text that fills all 128 bytes without a terminator
    // is not read past its end.
    line.append(field, strnlen(field, DeviceTextSize));
}

std::string LineOf(int16_t index, const PlotterListEntry& entry) {
    std::string line;
    AppendNumber(line, index);
    line.push_back(';');
    AppendText(line, entry.PrinterName);
    line.push_back(';');
    AppendText(line, entry.SerialNumber);
    line.push_back(';');
    AppendNumber(line, DeviceTypeTable::DeviceTypeOfListType(static_cast<int16_t>(entry.ListType)));
    line.push_back(';');
    // Printed as signed: a stored 0xFFFF appears as -1.
    AppendNumber(line, static_cast<int16_t>(entry.ToolKind));
    line.push_back(';');
    AppendNumber(line, static_cast<int16_t>(entry.BrandFlags));
    line.push_back('\n');
    return line;
}

} // namespace

int32_t ListTypeOfDeviceType(int32_t deviceType) {
    if (deviceType < 0 || deviceType >= static_cast<int32_t>(ListTypeOfDevice.size())) {
        return 0;
    }
    return ListTypeOfDevice[static_cast<std::size_t>(deviceType)];
}

int32_t FormatDeviceList(uint16_t typeFilter, int16_t kindFilter, int16_t flagMask, char* buffer,
                         int32_t size) {
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
    const auto type = static_cast<int16_t>(typeFilter);
    if (type != AnyValue && type != PenPlotterFilter && type != A4DeviceFilter &&
        ListTypeOfDeviceType(type) == 0) {
        return 0;
    }
    const DeviceListTable& list = DeviceList();
    int64_t total = 0;
    int32_t count = 0;
    std::size_t written = 0;
    for (int16_t i = 0; i < list.DeviceCount; ++i) {
        const PlotterListEntry& entry = list.Entries[static_cast<std::size_t>(i)];
        if (!PassesType(type, entry.ListType) || !PassesKind(kindFilter, entry.ToolKind) ||
            !PassesFlags(flagMask, entry.BrandFlags)) {
            continue;
        }
        const std::string line = LineOf(i, entry);
        total += static_cast<int64_t>(line.size());
        // Strictly less keeps one byte for the terminator. With size 20 and two lines of 12, the
        // first is copied, the second brings the total to 24 and is only counted, and the result
        // is -24. The total never shrinks, so once a line fails no later one is copied.
        if (total < size && buffer != nullptr) {
            // Copies the line's terminator too; the next line starts on top of it, so the buffer
            // is a complete string after each copy.
            std::memcpy(buffer + written, line.data(), line.size() + 1);
            written += line.size();
            ++count;
        } else {
            count = 0;
        }
    }
    return total < size ? count : static_cast<int32_t>(-total);
}
