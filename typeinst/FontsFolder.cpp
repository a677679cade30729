#include "typeinst/FontsFolder.h"

#include "platform/registry/MachineSettingsFile.h"
#include "platform/registry/ProgramFolder.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace FontsFolder {

namespace {

constexpr std::string_view kMachineKey = "SOFTWARE\\norvane";

// The value of name in the machine section, verbatim; empty when the file or the value is missing or
// the file cannot be read.
std::string MachineValue(std::string_view name) {
    try {
        const Registry::MachineSettingsFile settings(
            Registry::LocateMachineConfig(Registry::ExecutableFolder()));
        return settings.Read(kMachineKey, name).value_or("");
    } catch (const Registry::ReadError&) {
        return {};
    }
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
    return Registry::ExecutableFolder() / configured;
}

} // namespace FontsFolder
