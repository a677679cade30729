#pragma once
// Walks a configuration descriptor (the standard layout: the configuration, then each interface
// with its endpoints, other descriptors in between). A descriptor whose length runs past the end
// ends the walk.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace QusLink {

inline constexpr uint8_t InterfaceDescriptorType = 4;
inline constexpr uint8_t EndpointDescriptorType = 5;

struct InterfaceDescriptors {
    std::span<const uint8_t> Interface;
    std::vector<std::span<const uint8_t>> Endpoints;
};

std::optional<InterfaceDescriptors> FindInterface(std::span<const uint8_t> config, uint8_t number,
                                                  uint8_t alternateSetting);

struct EndpointOwner {
    uint8_t InterfaceNumber;
    uint8_t Attributes; // bmAttributes: 2 bulk, 3 interrupt in the low two bits
};

// The interface (of alternate setting 0) that holds the endpoint address.
std::optional<EndpointOwner> FindEndpoint(std::span<const uint8_t> config, uint8_t address);

} // namespace QusLink
