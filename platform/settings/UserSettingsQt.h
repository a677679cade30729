#pragma once
// The per-user settings in an INI file written through QSettings; every write is synced at once.

#include "platform/settings/UserSettings.h"

#include <QSettings>

namespace Settings {

class UserSettingsQt : public UserSettings {
public:
    // $XDG_CONFIG_HOME/norvane/norvane.ini (~/.config when XDG_CONFIG_HOME is not set).
    static std::string DefaultPath();

    explicit UserSettingsQt(const std::string& path);
    std::optional<std::string> Read(std::string_view section, std::string_view name) const override;
    bool Write(std::string_view section, std::string_view name, std::string_view value) override;

private:
    mutable QSettings settings_;
};

} // namespace Settings
