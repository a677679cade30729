#include "plotlib/device/PrinterPorts.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace PrinterPorts {
namespace {

struct DeviceForm {
    std::string_view Prefix;
    PortKind Kind;
    bool Usb;
};

// No prefix is the start of another, so at most one row fits a text and the order of the rows is
// free.
constexpr std::array<DeviceForm, 5> DeviceForms = {{
    {"lp:/dev/usb/lp", PortKindUsbPrinter, true},
    {"lp:/dev/lp", PortKindLpt, false},
    {"parallel:/dev/lp", PortKindLpt, false},
    {"tty:/dev/ttyS", PortKindCom, false},
    {"serial:/dev/ttyS", PortKindCom, false},
}};

constexpr std::string_view UsbUri = "usb://";

// The number must fill the text or be followed by "?": "0?baud=9600" gives 0, while "1x", an empty
// text and a value beyond 32 bits give nullopt.
std::optional<uint32_t> LeadingNumber(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || (end != text.data() + text.size() && *end != '?')) {
        return std::nullopt;
    }
    return value;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "KP500%20A3" gives 2 * 16 + 0 = 32, a blank, while
        // a cut escape such as "%2" at the end stays as written.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            decoded.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

std::string QueryValue(std::string_view query, std::string_view key) {
    std::size_t at = 0;
    while (at < query.size()) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string_view pair = query.substr(at, end - at);
        // The "=" must follow the key directly, so "serialno=7" is not taken for "serial". The
        // first match wins.
        if (pair.starts_with(key) && pair.size() > key.size() && pair[key.size()] == '=') {
            return PercentDecoded(pair.substr(key.size() + 1));
        }
        at = end + 1;
    }
    return {};
}

PrinterPort UsbPortOfUri(std::string_view uri) {
    PrinterPort port;
    port.Kind = PortKindUsbPrinter;
    const std::size_t question = std::min(uri.find('?'), uri.size());
    const std::string_view path = uri.substr(0, question);
    const std::size_t slash = path.find('/');
    port.UsbManufacturer = PercentDecoded(path.substr(0, slash));
    if (slash != std::string_view::npos) {
        port.UsbModel = PercentDecoded(path.substr(slash + 1));
    }
    if (question < uri.size()) {
        port.UsbSerialNumber = QueryValue(uri.substr(question + 1), "serial");
    }
    return port;
}

// "1-2.3" of the link "../../../1-2.3:1.0".
std::string BusPortPathOfLink(const std::filesystem::path& link) {
    std::error_code error;
    // With the error argument a missing link does not throw; it ends as an empty path, which
    // PortOfDevice turns into nullopt.
    const std::filesystem::path target = std::filesystem::read_symlink(link, error);
    if (error) {
        return {};
    }
    const std::string name = target.filename().string();
    return name.substr(0, name.find(':'));
}

// Device files count from 0 and port names from 1, so parallel index 0 gives "LPT1:".
std::string PortNameOf(PortKind kind, uint32_t index) {
    return (kind == PortKindLpt ? "LPT" : "COM") + std::to_string(index + 1) + ":";
}

} // namespace

std::optional<PrinterPort> PortOfDevice(std::string_view device, const std::filesystem::path& root) {
    if (device.starts_with(UsbUri)) {
        return UsbPortOfUri(device.substr(UsbUri.size()));
    }
    for (const DeviceForm& form : DeviceForms) {
        if (!device.starts_with(form.Prefix)) {
            continue;
        }
        const std::optional<uint32_t> index = LeadingNumber(device.substr(form.Prefix.size()));
        if (!index) {
            return std::nullopt;
        }
        PrinterPort port;
        port.Kind = form.Kind;
        port.PortIndex = *index;
        if (form.Usb) {
            // The appended part has no leading "/", because an absolute right-hand side would
            // replace root instead of extending it.
            port.UsbBusPortPath =
                BusPortPathOfLink(root / "sys/class/usbmisc" / ("lp" + std::to_string(*index)) / "device");
            if (port.UsbBusPortPath.empty()) {
                return std::nullopt;
            }
        } else {
            port.PortName = PortNameOf(form.Kind, *index);
        }
        return port;
    }
    return std::nullopt;
}

std::string ParallelDeviceId(uint32_t portIndex, const std::filesystem::path& root) {
    std::ifstream in(root / "proc/sys/dev/parport" / ("parport" + std::to_string(portIndex)) / "autoprobe",
                     std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace PrinterPorts
