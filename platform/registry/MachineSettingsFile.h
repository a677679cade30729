#pragma once
// The machine-wide settings read from an INI-style file:
//
//   [SOFTWARE\norvane]
//   conDatabase=Norvane.mdb
//   ColorSelection=064;064;255
//
// A section line names a key; "name=value" lines below it are its values. The value is everything after
// the first "=" up to the line end (a trailing CR is dropped), taken verbatim: no comments, quotes or
// lists are parsed inside it. Lines beginning with ";" or "#" are comments. The file is read once, at
// the first lookup. A missing file holds no values; a file that exists but cannot be read throws
// ReadError at the first lookup and then holds no values.

#include "platform/registry/MachineSettings.h"

#include <filesystem>
#include <map>

namespace Registry {

// $NORVANE_MACHINE_CONFIG when set, else <program folder>/../etc/norvane/machine.ini when it exists,
// else /etc/norvane/machine.ini.
std::filesystem::path LocateMachineConfig(const std::filesystem::path& programFolder);

class MachineSettingsFile : public MachineSettings {
public:
    explicit MachineSettingsFile(std::filesystem::path path);
    std::optional<std::string> Read(std::string_view key, std::string_view valueName) const override;
    const std::filesystem::path& Path() const { return path_; }

private:
    void Load() const;

    std::filesystem::path path_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, std::map<std::string, std::string>> keys_; // folded names
};

} // namespace Registry
