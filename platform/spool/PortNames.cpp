/*
 * Translates between port names and device paths through one table of prefix pairs, read in either
 * direction. Port numbers run one ahead of device indexes, so one direction subtracts and the
 * other adds.
 */
#include "platform/spool/PortNames.h"

#include "platform/registry/FoldedName.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace Spool {
namespace {

struct FamilyRow {
    PortFamily Family;
    std::string_view Prefix;     // of the port name
    std::string_view DevicePath; // of the device file, before its number
};

constexpr std::array<FamilyRow, 2> Families = {{
    {PortFamily::Serial, "COM", "/dev/ttyS"},
    {PortFamily::Parallel, "LPT", "/dev/lp"},
}};

// Refuses empty text, trailing characters and values beyond 32 bits: "12a" stops at the a. Leading
// zeros pass, so "COM01" names the same device as "COM1".
std::optional<uint32_t> WholeNumber(std::string_view digits) {
    uint32_t value = 0;
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<PortDevice> DeviceOfPortName(std::string_view portName) {
    if (portName.ends_with(':')) {
        portName.remove_suffix(1);
    }
    for (const FamilyRow& row : Families) {
        if (!Registry::EqualsFolded(portName.substr(0, row.Prefix.size()), row.Prefix)) {
            continue;
        }
        const std::optional<uint32_t> number = WholeNumber(portName.substr(row.Prefix.size()));
        // Zero has to go before the subtraction below, which would wrap to 4294967295.
        if (!number || *number == 0) {
            return std::nullopt;
        }
        // "COM2:" has lost its colon and leaves 2, which gives /dev/ttyS1.
        return PortDevice{row.Family, std::string(row.DevicePath) + std::to_string(*number - 1)};
    }
    return std::nullopt;
}

std::string PortNameOfDevice(const std::filesystem::path& device) {
    const std::string text = device.string();
    for (const FamilyRow& row : Families) {
        if (!text.starts_with(row.DevicePath)) {
            continue;
        }
        const std::optional<uint32_t> index =
            WholeNumber(std::string_view(text).substr(row.DevicePath.size()));
        // A path such as /dev/ttySAC0 shares the prefix but leaves "AC0", so it ends up with no
        // port name.
        if (index) {
            return std::string(row.Prefix) + std::to_string(*index + 1) + ":";
        }
    }
    return {};
}

} // namespace Spool
