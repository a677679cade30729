#pragma once
// The per-user settings store of this program: named text values in sections (the shell's values
// are in section "Settings"). Local file access only; no time-outs.
//
// Back-ends: UserSettingsFile (the INI file in $XDG_CONFIG_HOME/norvane/) and UserSettingsMemory (a
// table, for tests). Current() is the one place that chooses.

#include "platform/files/RegularFile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Settings {

class UserSettings {
public:
    virtual ~UserSettings() = default;
    // The stored value, or nullopt when the section or the value is missing.
    virtual std::optional<std::string> Read(std::string_view section, std::string_view name) const = 0;
    // Stores the value. False when it could not be written (the store is read-only or the disk full);
    // the value is read back all the same until the program ends.
    virtual bool Write(std::string_view section, std::string_view name, std::string_view value) = 0;

    // The file the values are kept in, as a message names it; empty for a store of no file.
    virtual std::string File() const { return {}; }
    // Why the file is not used when it is not: it exists but is no regular file, cannot be read or is
    // larger than the store reads. The store then holds only the values written while the program
    // runs (Write takes them and returns true) and writes nothing over the file. nullopt otherwise.
    virtual std::optional<OutsideFile::Outcome> Unusable() const { return std::nullopt; }
    // Why the last Write that returned false failed, naming the file or folder, in the system's words
    // where it gives them.
    virtual std::string WriteFailure() const { return {}; }
};

// The value, or fallback when it is missing.
std::string GetSetting(std::string_view section, std::string_view name, std::string_view fallback = {});
// Stores the value; false when it could not be. A failure is reported (ReportStoreFailures).
bool SaveSetting(std::string_view section, std::string_view name, std::string_view value);

// Told of a value SaveSetting could not store, once until a value is stored again, so that the
// operator hears of it once: the store that failed is passed. A failure before the report is
// installed is reported as it is installed. Start-up installs the box that says so.
using StoreFailureReport = void (*)(const UserSettings& store);
void ReportStoreFailures(StoreFailureReport report);

UserSettings& Current();
// Replaces the store in use; nullptr goes back to the settings file.
void Install(std::unique_ptr<UserSettings> settings);

} // namespace Settings
