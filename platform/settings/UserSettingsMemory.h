#pragma once
// The per-user settings as a table, for tests. ReadOnly() makes every write fail.

#include "platform/settings/UserSettings.h"

#include <map>

namespace Settings {

class UserSettingsMemory : public UserSettings {
public:
    UserSettingsMemory& ReadOnly();
    std::optional<std::string> Read(std::string_view section, std::string_view name) const override;
    bool Write(std::string_view section, std::string_view name, std::string_view value) override;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
    bool readOnly_ = false;
};

} // namespace Settings
