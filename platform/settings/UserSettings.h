#pragma once
// The per-user settings store of this program: named text values in sections (the shell's values
// are in section "Settings"). Local file access only; no time-outs.
//
// Back-ends: UserSettingsQt (a QSettings INI file in $XDG_CONFIG_HOME/norvane/) and
// UserSettingsMemory (a table, for tests). Current() is the one place that chooses.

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
    // Stores the value. False when it could not be written (the store is read-only or the disk full).
    virtual bool Write(std::string_view section, std::string_view name, std::string_view value) = 0;
};

// The value, or fallback when it is missing.
std::string GetSetting(std::string_view section, std::string_view name, std::string_view fallback = {});
bool SaveSetting(std::string_view section, std::string_view name, std::string_view value);

UserSettings& Current();
// Replaces the store in use; nullptr goes back to the QSettings file.
void Install(std::unique_ptr<UserSettings> settings);

} // namespace Settings
