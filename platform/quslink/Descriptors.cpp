/*
 * Cuts a raw configuration descriptor into its parts and answers two lookups on them: the
 * descriptors of one interface setting, and the interface that holds an endpoint address. Both
 * rely on order alone, since an endpoint belongs to the interface descriptor last seen before it.
 * The results of the first lookup are views into the caller's bytes, which must outlive them.
 */
#include "platform/quslink/Descriptors.h"

namespace QusLink {
namespace {

constexpr std::size_t InterfaceNumberAt = 2;
constexpr std::size_t AlternateSettingAt = 3;
constexpr std::size_t EndpointAddressAt = 2;
constexpr std::size_t EndpointAttributesAt = 3;

// Each descriptor in order; stops at the first one that is too short or runs past the end.
std::vector<std::span<const uint8_t>> Split(std::span<const uint8_t> config) {
    std::vector<std::span<const uint8_t>> parts;
    std::size_t at = 0;
    // Two bytes must remain because a descriptor starts with its length and its type. A length
    // below 2 would leave no type byte, and 0 would never advance. Lengths 9, 9, 7, 7 give parts
    // at 0, 9, 18 and 25.
    while (at + 2 <= config.size()) {
        const std::size_t length = config[at];
        if (length < 2 || at + length > config.size()) {
            break;
        }
        parts.push_back(config.subspan(at, length));
        at += length;
    }
    return parts;
}

bool IsInterface(std::span<const uint8_t> part) {
    return part[1] == InterfaceDescriptorType && part.size() > AlternateSettingAt;
}

} // namespace

std::optional<InterfaceDescriptors> FindInterface(std::span<const uint8_t> config, uint8_t number,
                                                  uint8_t alternateSetting) {
    std::optional<InterfaceDescriptors> found;
    for (std::span<const uint8_t> part : Split(config)) {
        if (IsInterface(part)) {
            // The next interface descriptor, even another setting of the same number, ends the
            // endpoints of the one found.
            if (found) {
                return found;
            }
            if (part[InterfaceNumberAt] == number && part[AlternateSettingAt] == alternateSetting) {
                found = InterfaceDescriptors{part, {}};
            }
        } else if (found && part[1] == EndpointDescriptorType) {
            found->Endpoints.push_back(part);
        }
    }
    return found;
}

std::optional<EndpointOwner> FindEndpoint(std::span<const uint8_t> config, uint8_t address) {
    std::optional<uint8_t> interfaceNumber;
    for (std::span<const uint8_t> part : Split(config)) {
        if (IsInterface(part)) {
            // Forgetting the number here skips the endpoints of other alternate settings.
            interfaceNumber.reset();
            if (part[AlternateSettingAt] == 0) {
                interfaceNumber = part[InterfaceNumberAt];
            }
        } else if (interfaceNumber && part[1] == EndpointDescriptorType &&
                   part.size() > EndpointAttributesAt && part[EndpointAddressAt] == address) {
            return EndpointOwner{*interfaceNumber, part[EndpointAttributesAt]};
        }
    }
    return std::nullopt;
}

} // namespace QusLink
