#pragma once
// The machine-wide settings read from an INI-style file (its text: MachineSections.h). The file is
// read once, at the first lookup. A missing file holds no values; a file that exists but cannot be
// read, is no regular file (a folder, a FIFO) or holds more than MaxMachineConfigBytes throws
// ReadError naming the file at the first lookup and then holds no values. Unusable says which of
// the two it was from then on.
//
// Any program or library opens the file of its own folder with
// MachineSettingsFile(LocateMachineConfig(folder)), without going through Current().

#include "platform/registry/MachineSections.h"
#include "platform/registry/MachineSettings.h"

#include <filesystem>

namespace Registry {

// Far beyond any settings file written by hand; what is larger is no settings file.
inline constexpr long MaxMachineConfigBytes = 1L << 20;

// $NORVANE_MACHINE_CONFIG when set, else <folder>/../etc/norvane/machine.ini when it exists (folder
// being the one of the program or library; an empty folder is passed over), else
// /etc/norvane/machine.ini.
std::filesystem::path LocateMachineConfig(const std::filesystem::path& programFolder);

class MachineSettingsFile : public MachineSettings {
public:
    explicit MachineSettingsFile(std::filesystem::path path);
    std::optional<std::string> Read(std::string_view key, std::string_view valueName) const override;
    std::string Source() const override;
    std::optional<std::string> Unusable() const override;
    // Every section with its values in file order. Throws ReadError like Read.
    const MachineSections& Sections() const;
    const std::filesystem::path& Path() const { return path_; }

private:
    void Load() const;

    std::filesystem::path path_;
    mutable bool loaded_ = false;
    mutable std::optional<std::string> unusable_;
    mutable MachineSections sections_;
};

} // namespace Registry
