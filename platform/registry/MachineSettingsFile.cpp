#include "platform/registry/MachineSettingsFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace Registry {

namespace {

std::string CannotRead(const std::filesystem::path& path, std::string_view why) {
    return "cannot read the machine settings file " + path.string() + ": " + std::string(why);
}

} // namespace

std::filesystem::path LocateMachineConfig(const std::filesystem::path& programFolder) {
    if (const char* configured = std::getenv("NORVANE_MACHINE_CONFIG"); configured && *configured) {
        return configured;
    }
    if (!programFolder.empty()) {
        std::error_code error;
        const auto beside = programFolder / ".." / "etc" / "norvane" / "machine.ini";
        if (std::filesystem::exists(beside, error)) {
            return beside.lexically_normal();
        }
    }
    return "/etc/norvane/machine.ini";
}

MachineSettingsFile::MachineSettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<std::string> MachineSettingsFile::Read(std::string_view key, std::string_view valueName) const {
    return Sections().Read(key, valueName);
}

const MachineSections& MachineSettingsFile::Sections() const {
    if (!loaded_) {
        Load();
    }
    return sections_;
}

void MachineSettingsFile::Load() const {
    loaded_ = true;
    std::error_code error;
    const auto status = std::filesystem::status(path_, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    if (error) {
        throw ReadError(CannotRead(path_, error.message()));
    }
    if (std::filesystem::is_directory(status)) {
        throw ReadError(CannotRead(path_, "it is a folder"));
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        throw ReadError(CannotRead(path_, std::strerror(errno)));
    }
    MachineSections read = MachineSections::Parse(in);
    if (in.bad()) {
        throw ReadError(CannotRead(path_, "read error"));
    }
    sections_ = std::move(read);
}

} // namespace Registry
