#pragma once
// The machine-wide settings as a table a test fills; Fail() makes every lookup throw ReadError.

#include "platform/registry/MachineSettings.h"

#include <map>

namespace Registry {

class MachineSettingsMemory : public MachineSettings {
public:
    MachineSettingsMemory& Set(std::string_view key, std::string_view valueName, std::string_view value);
    MachineSettingsMemory& Fail(std::string_view reason);
    std::optional<std::string> Read(std::string_view key, std::string_view valueName) const override;
    std::string Source() const override { return "the machine settings set up in memory"; }
    std::optional<std::string> Unusable() const override { return failure_; }

private:
    std::map<std::string, std::string> values_; // folded "key\0name"
    std::optional<std::string> failure_;
};

} // namespace Registry
