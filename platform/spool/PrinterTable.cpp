/*
 * Turns the machine settings into a PrinterTable. Both ways in, a stream and the located file, end
 * in PrinterTableOf, which takes the printers, the serial lines and the time-out from the parsed
 * sections. An entry that does not parse is left out and the others still count. The lookups scan
 * their lists from the front, so the first of two equal names or paths wins.
 */
#include "platform/spool/PrinterTable.h"

#include "platform/registry/MachineSettingsFile.h"
#include "platform/registry/ProgramFolder.h"

#include <array>
#include <charconv>

namespace Spool {
namespace {

struct DeviceForm {
    std::string_view Prefix;
    DeviceKind Kind;
};

constexpr std::array<DeviceForm, 3> DeviceForms = {{
    {"file:", DeviceKind::File},
    {"tty:", DeviceKind::Terminal},
    {"lp:", DeviceKind::LinePrinter},
}};

constexpr std::string_view SettingsKey = "SOFTWARE\\norvane";
constexpr std::string_view WriteTimeoutSetting = "PortWriteTimeout";

// The whole text must be a number in range: "5000" gives 5000 ms, while "5000ms" stops before the
// m and gives the default, as "0" does. A number too large for 64 bits leaves milliseconds at 0,
// which the lower bound turns away.
std::chrono::milliseconds WriteTimeoutOf(const std::optional<std::string>& value) {
    int64_t milliseconds = 0;
    if (!value || value->empty() ||
        std::from_chars(value->data(), value->data() + value->size(), milliseconds).ptr !=
            value->data() + value->size() ||
        milliseconds < 1 || milliseconds > LongestWriteTimeout.count()) {
        return DefaultWriteTimeout;
    }
    return std::chrono::milliseconds(milliseconds);
}

void AddPrinter(PrinterTable& table, std::string_view name, std::string_view device) {
    for (const DeviceForm& form : DeviceForms) {
        // "tty:/dev/ttyUSB0" matches the second form and leaves /dev/ttyUSB0 as the path; a bare
        // "tty:" names no device and adds nothing.
        if (device.starts_with(form.Prefix) && device.size() > form.Prefix.size()) {
            table.Printers.push_back(
                {std::string(name), form.Kind, std::string(device.substr(form.Prefix.size()))});
            return;
        }
    }
}

void AddSerialLine(PrinterTable& table, std::string_view device, std::string_view settings) {
    if (const std::optional<Serial::LineSettings> parsed = Serial::ParseLineSettings(settings)) {
        table.SerialLines.push_back({std::string(device), *parsed});
    }
}

PrinterTable PrinterTableOf(const Registry::MachineSections& sections) {
    PrinterTable table;
    for (const Registry::NamedValue& printer : sections.Values("Printers")) {
        if (!printer.Name.empty()) {
            AddPrinter(table, printer.Name, printer.Value);
        }
    }
    for (const Registry::NamedValue& line : sections.Values("Serial")) {
        if (!line.Name.empty()) {
            AddSerialLine(table, line.Name, line.Value);
        }
    }
    table.WriteTimeout = WriteTimeoutOf(sections.Read(SettingsKey, WriteTimeoutSetting));
    return table;
}

} // namespace

// The result points into Printers, so it holds only while the table lives and that vector is
// unchanged.
const MachinePrinter* PrinterTable::FindPrinter(std::string_view name) const {
    for (const MachinePrinter& printer : Printers) {
        if (printer.Name == name) {
            return &printer;
        }
    }
    return nullptr;
}

Serial::LineSettings PrinterTable::LineSettingsOf(const std::filesystem::path& device) const {
    for (const SerialLine& line : SerialLines) {
        // Paths are compared as written, without resolving links: another name for the same device
        // file gets the defaults.
        if (line.Path == device) {
            return line.Settings;
        }
    }
    return {};
}

PrinterTable ReadPrinterTable(std::istream& in) {
    return PrinterTableOf(Registry::MachineSections::Parse(in));
}

std::filesystem::path MachineConfigPath() {
    return Registry::LocateMachineConfig(Registry::ExecutableFolder());
}

PrinterTable LoadPrinterTable() {
    try {
        const Registry::MachineSettingsFile settings(MachineConfigPath());
        return PrinterTableOf(settings.Sections());
    } catch (const Registry::ReadError&) {
        return {};
    }
}

} // namespace Spool
