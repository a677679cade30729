#include "platform/registry/MachineSettingsFile.h"

#include "platform/registry/FoldedName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace Registry {

namespace {

std::string_view TrimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string CannotRead(const std::filesystem::path& path, std::string_view why) {
    return "cannot read the machine settings file " + path.string() + ": " + std::string(why);
}

} // namespace

std::filesystem::path LocateMachineConfig(const std::filesystem::path& programFolder) {
    if (const char* configured = std::getenv("NORVANE_MACHINE_CONFIG"); configured && *configured) {
        return configured;
    }
    std::error_code error;
    const auto beside = programFolder / ".." / "etc" / "norvane" / "machine.ini";
    if (std::filesystem::exists(beside, error)) {
        return beside.lexically_normal();
    }
    return "/etc/norvane/machine.ini";
}

MachineSettingsFile::MachineSettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<std::string> MachineSettingsFile::Read(std::string_view key, std::string_view valueName) const {
    if (!loaded_) {
        Load();
    }
    const auto found = keys_.find(FoldedName(key));
    if (found == keys_.end()) {
        return std::nullopt;
    }
    const auto value = found->second.find(FoldedName(valueName));
    if (value == found->second.end()) {
        return std::nullopt;
    }
    return value->second;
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
    std::map<std::string, std::string>* section = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string_view trimmed = TrimmedBlanks(line);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
            continue;
        }
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            section = &keys_[FoldedName(TrimmedBlanks(trimmed.substr(1, trimmed.size() - 2)))];
            continue;
        }
        const auto equals = line.find('=');
        if (section == nullptr || equals == std::string::npos) {
            continue;
        }
        const std::string name = FoldedName(TrimmedBlanks(std::string_view(line).substr(0, equals)));
        section->try_emplace(name, line.substr(equals + 1));
    }
    if (in.bad()) {
        keys_.clear();
        throw ReadError(CannotRead(path_, "read error"));
    }
}

} // namespace Registry
