#include "typeinst/FontsFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace FontsFolder {

namespace {

constexpr std::string_view kMachineSection = "[SOFTWARE\\norvane]";

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : program.parent_path();
}

fs::path MachineSettingsFile() {
    if (const char* file = std::getenv("NORVANE_MACHINE_CONFIG"); file != nullptr && *file != '\0') {
        return file;
    }
    const fs::path beside = ProgramFolder() / "../etc/norvane/machine.ini";
    std::error_code error;
    if (fs::exists(beside, error)) {
        return beside;
    }
    return "/etc/norvane/machine.ini";
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The value of name in the machine section, verbatim; empty when the file or the value is missing.
// Lines may end in CR LF, LF or CR.
std::string MachineValue(std::string_view name) {
    std::ifstream in(MachineSettingsFile(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bool inSection = false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (line.starts_with('[')) {
            inSection = EqualsIgnoringCase(line, kMachineSection);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos &&
            EqualsIgnoringCase(line.substr(0, equals), name)) {
            return std::string(line.substr(equals + 1));
        }
    }
    return {};
}

fs::path UserFontsFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return fs::path(data) / "fonts";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local/share/fonts";
    }
    return {};
}

} // namespace

fs::path Locate() {
    const std::string configured = MachineValue(kSettingName);
    if (configured.empty()) {
        return UserFontsFolder();
    }
    return ProgramFolder() / configured;
}

} // namespace FontsFolder
