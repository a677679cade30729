#include "platform/settings/UserSettings.h"

#include "platform/settings/UserSettingsQt.h"

namespace Settings {

namespace {

std::unique_ptr<UserSettings>& Installed() {
    static std::unique_ptr<UserSettings> settings;
    return settings;
}

} // namespace

std::string GetSetting(std::string_view section, std::string_view name, std::string_view fallback) {
    return Current().Read(section, name).value_or(std::string(fallback));
}

bool SaveSetting(std::string_view section, std::string_view name, std::string_view value) {
    return Current().Write(section, name, value);
}

UserSettings& Current() {
    auto& settings = Installed();
    if (!settings) {
        settings = std::make_unique<UserSettingsQt>(UserSettingsQt::DefaultPath());
    }
    return *settings;
}

void Install(std::unique_ptr<UserSettings> settings) {
    Installed() = std::move(settings);
}

} // namespace Settings
