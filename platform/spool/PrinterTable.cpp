#include "platform/spool/PrinterTable.h"

#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>

namespace Spool {
namespace {

enum class Section : uint8_t { Other, Printers, Serial };

struct DeviceForm {
    std::string_view Prefix;
    DeviceKind Kind;
};

constexpr std::array<DeviceForm, 3> DeviceForms = {{
    {"file:", DeviceKind::File},
    {"tty:", DeviceKind::Terminal},
    {"lp:", DeviceKind::LinePrinter},
}};

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

Section SectionOf(std::string_view header) {
    if (EqualsFolded(header, "Printers")) {
        return Section::Printers;
    }
    if (EqualsFolded(header, "Serial")) {
        return Section::Serial;
    }
    return Section::Other;
}

// Splits the stream at CR LF, LF or CR.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (c == '\r') {
            if (in.peek() == '\n') {
                in.get(c);
            }
            return true;
        }
        line.push_back(c);
    }
    return any;
}

void AddPrinter(PrinterTable& table, std::string_view name, std::string_view device) {
    for (const DeviceForm& form : DeviceForms) {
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

std::filesystem::path ModuleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path module = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::filesystem::path{} : module.parent_path();
}

} // namespace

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
        if (line.Path == device) {
            return line.Settings;
        }
    }
    return {};
}

PrinterTable ReadPrinterTable(std::istream& in) {
    PrinterTable table;
    Section section = Section::Other;
    std::string line;
    while (ReadLine(in, line)) {
        const std::string_view text(line);
        if (text.starts_with('[') && text.ends_with(']')) {
            section = SectionOf(text.substr(1, text.size() - 2));
            continue;
        }
        const std::size_t equals = text.find('=');
        if (section == Section::Other || text.starts_with(';') || text.starts_with('#') || equals == 0 ||
            equals == std::string_view::npos) {
            continue;
        }
        const std::string_view name = text.substr(0, equals);
        const std::string_view value = text.substr(equals + 1);
        if (section == Section::Printers) {
            AddPrinter(table, name, value);
        } else {
            AddSerialLine(table, name, value);
        }
    }
    return table;
}

std::filesystem::path MachineConfigPath() {
    if (const char* configured = std::getenv("NORVANE_MACHINE_CONFIG");
        configured != nullptr && *configured != '\0') {
        return configured;
    }
    if (const std::filesystem::path folder = ModuleFolder(); !folder.empty()) {
        const std::filesystem::path beside = folder.parent_path() / "etc" / "norvane" / "machine.ini";
        std::error_code error;
        if (std::filesystem::is_regular_file(beside, error)) {
            return beside;
        }
    }
    return "/etc/norvane/machine.ini";
}

PrinterTable LoadPrinterTable() {
    std::ifstream in(MachineConfigPath(), std::ios::binary);
    if (!in) {
        return {};
    }
    return ReadPrinterTable(in);
}

} // namespace Spool
