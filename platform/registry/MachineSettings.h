#pragma once
// The machine-wide settings of the installation, read only: the stand-in of the registry's
// HKEY_LOCAL_MACHINE keys of this program. Keys ("SOFTWARE\norvane", "SOFTWARE\norvane\Manuals") hold
// named text values. Key and value names are compared without regard to letter case; values come back
// verbatim. Nothing here ever writes.
//
// Back-ends: MachineSettingsFile (the INI-style file of the installation) and MachineSettingsMemory
// (a table set up by a test). Current() is the one place that chooses between them.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Registry {

// The store exists but cannot be read (no permission, not a file, a read error).
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MachineSettings {
public:
    virtual ~MachineSettings() = default;
    // The text of the value, or nullopt when the key or the value is missing. Never blocks on anything
    // but a local file. Throws ReadError when the store cannot be read.
    virtual std::optional<std::string> Read(std::string_view key, std::string_view valueName) const = 0;
    // Where the values come from, as a message names it ("the machine settings file <path>").
    virtual std::string Source() const = 0;
    // Why the store holds no values, when it holds none for a reason: it does not exist, or it
    // cannot be read (the text of the ReadError). nullopt for a store that was read. Throws nothing.
    virtual std::optional<std::string> Unusable() const { return std::nullopt; }
};

// The settings in use: the installed back-end, else the file found by LocateMachineConfig.
const MachineSettings& Current();
// Replaces the back-end in use; nullptr goes back to the file of the installation.
void Install(std::unique_ptr<MachineSettings> settings);

} // namespace Registry
