/*
 * Turns the control text into settings, line by line: a "[device]" line opens a section, and the
 * "key=value" lines after it go to the section opened last. SetDevice takes the numbers and
 * switches and hands other keys to SetIdentity. Reading and parsing are separate steps, which lets
 * a caller compare the raw text with the last one before it parses. Nothing here reports an error;
 * a line that cannot be used is passed over.
 */
#include "plotsim/quslink/SimControl.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace QusSim {
namespace {

// Base 0 lets the prefix choose: "0x10" gives 16 and "10" gives 10. Text without a number gives 0.
// The copy is needed because strtoul wants a terminating zero, which a view need not have.
uint32_t NumberOf(std::string_view text) {
    return static_cast<uint32_t>(std::strtoul(std::string(text).c_str(), nullptr, 0));
}

// An unlisted word gives None, so "none" needs no case of its own.
PlotSim::Fault FaultOf(std::string_view text) {
    if (text == "no-answer") {
        return PlotSim::Fault::NoAnswer;
    }
    if (text == "short-answer") {
        return PlotSim::Fault::ShortAnswer;
    }
    return PlotSim::Fault::None;
}

void SetIdentity(PlotSim::Identity& id, std::string_view key, std::string_view value) {
    struct Field {
        std::string_view Key;
        std::string PlotSim::Identity::*Member;
    };
    static constexpr Field Fields[] = {
        {"model", &PlotSim::Identity::ModelCode},      {"firmware", &PlotSim::Identity::Firmware},
        {"boot", &PlotSim::Identity::BootVersion},     {"hardware", &PlotSim::Identity::HardwareVersion},
        {"fixtures", &PlotSim::Identity::Fixtures},    {"tool", &PlotSim::Identity::ToolInfo},
        {"device-status", &PlotSim::Identity::Status}, {"serial", &PlotSim::Identity::SerialNumber},
    };
    for (const Field& field : Fields) {
        if (field.Key == key) {
            id.*field.Member = std::string(value);
        }
    }
}

void SetDevice(DeviceSettings& device, std::string_view key, std::string_view value) {
    constexpr std::string_view StatusPrefix = "status.";
    if (key == "vendor") {
        device.VendorId = static_cast<uint16_t>(NumberOf(value));
    } else if (key == "product") {
        device.ProductId = static_cast<uint16_t>(NumberOf(value));
    } else if (key == "class") {
        device.InterfaceClass = static_cast<uint8_t>(NumberOf(value));
    } else if (key == "subclass") {
        device.InterfaceSubClass = static_cast<uint8_t>(NumberOf(value));
    } else if (key == "protocol") {
        device.InterfaceProtocol = static_cast<uint8_t>(NumberOf(value));
    } else if (key == "fault") {
        device.Fault = FaultOf(value);
    } else if (key == "answer-length") {
        device.AnswerLength = NumberOf(value);
    } else if (key == "power") {
        constexpr std::string_view OffAfter = "off-after ";
        // Only the exact word "off" switches off here; "off-after 3" leaves the device on and sets
        // the count to 3. The reset lets a later power line in the section undo an earlier count.
        device.PoweredOn = value != "off";
        device.FilesBeforeOff.reset();
        if (value.starts_with(OffAfter)) {
            device.FilesBeforeOff = NumberOf(value.substr(OffAfter.size()));
        }
    } else if (key == "stall") {
        device.Stalls = NumberOf(value);
    } else if (key.starts_with(StatusPrefix)) {
        const uint32_t type = NumberOf(key.substr(StatusPrefix.size()));
        // Keeps the index inside Statuses: "status.2" sets entry 2, "status.9" is dropped.
        if (type < RequestTypeCount) {
            device.Statuses[type] = static_cast<uint16_t>(NumberOf(value));
        }
    } else {
        SetIdentity(device.Identity, key, value);
    }
}

} // namespace

SimSettings ParseSimSettings(std::string_view text) {
    SimSettings settings;
    std::istringstream in{std::string(text)};
    DeviceSettings* device = nullptr;
    for (std::string line; std::getline(in, line);) {
        // The file is read in binary, so a CRLF line still ends in '\r'; left there, "[device]"
        // would not match and texts would carry it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string_view view(line);
        if (view.empty() || view.starts_with(';') || view.starts_with('#')) {
            continue;
        }
        if (view == "[device]") {
            // Growing the vector may move its elements, so the pointer is taken anew from each
            // emplace_back.
            device = &settings.Devices.emplace_back();
            continue;
        }
        // The first "=" splits the line: "tool=a=b" gives the value "a=b". Blanks around it are
        // kept.
        const std::size_t equals = view.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = view.substr(0, equals);
        const std::string_view value = view.substr(equals + 1);
        if (device != nullptr) {
            SetDevice(*device, key, value);
        } else if (key == "record") {
            settings.RecordFolder = std::string(value);
        }
    }
    return settings;
}

std::string ReadControlText() {
    const char* path = std::getenv("QUSLINK_SIM_CONTROL");
    if (path == nullptr || *path == '\0') {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace QusSim
