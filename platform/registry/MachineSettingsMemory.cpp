/*
 * Stores values in a map under one string made of the folded key and the folded value name; Set
 * and Read build it the same way, so they meet at the same entry.
 */
#include "platform/registry/MachineSettingsMemory.h"

#include "platform/registry/FoldedName.h"

namespace Registry {

namespace {

std::string Entry(std::string_view key, std::string_view valueName) {
    // The NUL between the two keeps pairs apart: without it "ab" with "c" and "a" with "bc" would
    // share one entry.
    return FoldedName(key) + '\0' + FoldedName(valueName);
}

} // namespace

MachineSettingsMemory& MachineSettingsMemory::Set(std::string_view key, std::string_view valueName,
                                                  std::string_view value) {
    values_[Entry(key, valueName)] = std::string(value);
    return *this;
}

MachineSettingsMemory& MachineSettingsMemory::Fail(std::string_view reason) {
    failure_ = std::string(reason);
    return *this;
}

std::optional<std::string> MachineSettingsMemory::Read(std::string_view key,
                                                       std::string_view valueName) const {
    // A failure set wins over the values in the table.
    if (failure_) {
        throw ReadError(*failure_);
    }
    const auto found = values_.find(Entry(key, valueName));
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace Registry
