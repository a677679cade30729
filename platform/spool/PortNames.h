#pragma once
// Windows port names of the machine's device files: "COM<n>:" is /dev/ttyS<n-1>, "LPT<n>:" is
// /dev/lp<n-1>. Port numbers start at 1.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Spool {

enum class PortFamily : uint8_t { Serial, Parallel };

struct PortDevice {
    PortFamily Family;
    std::filesystem::path Path;
};

// The device file of "COM2:" or "LPT1:" (the colon may be left out); nullopt for any other name.
std::optional<PortDevice> DeviceOfPortName(std::string_view portName);
// "COM1:" for /dev/ttyS0, "LPT1:" for /dev/lp0; empty for any other path.
std::string PortNameOfDevice(const std::filesystem::path& device);

} // namespace Spool
