/*
 * Keeps the values in a map keyed by the pair of section and name, so that the same name in two
 * sections is two values.
 */
#include "platform/settings/UserSettingsMemory.h"

namespace Settings {

// Returns the object itself so that the call can be chained; nothing here turns writing on again.
UserSettingsMemory& UserSettingsMemory::ReadOnly() {
    readOnly_ = true;
    return *this;
}

std::optional<std::string> UserSettingsMemory::Read(std::string_view section, std::string_view name) const {
    const auto found = values_.find({std::string(section), std::string(name)});
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool UserSettingsMemory::Write(std::string_view section, std::string_view name, std::string_view value) {
    if (readOnly_) {
        return false;
    }
    values_[{std::string(section), std::string(name)}] = std::string(value);
    return true;
}

} // namespace Settings
