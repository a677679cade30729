/*
 * Reads the manufacturer and model out of a device's id text and turns the two into one short key.
 * ParseDeviceId fills the DeviceId that HardwareIdOf takes; HardwareIdOf joins the words through
 * AppendWords and adds the digits of Crc16Arc. No state is kept between calls.
 */
#include "plotlib/device/HardwareId.h"

#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

#include <array>

namespace HardwareId {
namespace {

constexpr std::size_t WordsLength = 20;

// Puts one "_" before each word unless joined is still empty, so a call for the maker and then one
// for the model also get one between them. A run of blanks counts as one separator.
void AppendWords(std::string& joined, std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            return;
        }
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (!joined.empty()) {
            joined.push_back('_');
        }
        joined.append(text.substr(start, end - start));
        at = end;
    }
}

} // namespace

DeviceId ParseDeviceId(std::string_view text) {
    DeviceId id;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(";\r\n", at), text.size());
        const std::string_view field = text.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Registry::TrimmedWhiteSpace(field.substr(0, colon));
        const std::string_view value = Registry::TrimmedWhiteSpace(field.substr(colon + 1));
        if (Registry::EqualsFolded(key, "MFG") || Registry::EqualsFolded(key, "MANUFACTURER")) {
            id.Manufacturer = value;
        } else if (Registry::EqualsFolded(key, "MDL") || Registry::EqualsFolded(key, "MODEL")) {
            id.Model = value;
        }
    }
    return id;
}

uint16_t Crc16Arc(std::string_view bytes) {
    uint16_t crc = 0;
    for (const char c : bytes) {
        // Without the cast a byte from 0x80 up could be sign-extended and change the high half of
        // crc too.
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? static_cast<uint16_t>(crc >> 1 ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        }
    }
    return crc;
}

std::string HardwareIdOf(const DeviceId& id) {
    const std::string_view maker = Registry::TrimmedWhiteSpace(id.Manufacturer);
    const std::string_view model = Registry::TrimmedWhiteSpace(id.Model);
    if (maker.empty() || model.empty()) {
        return {};
    }
    std::string joined;
    AppendWords(joined, maker);
    AppendWords(joined, model);
    // "Quillen" with "KP500 A3 Plus" joins to 21 characters and loses the final "s". The min keeps
    // resize from padding a shorter name with zero bytes.
    joined.resize(std::min(joined.size(), WordsLength));
    // Taken over the uncut texts with their inner blanks, so names that differ only after the cut
    // still feed different bytes to the checksum.
    const uint16_t crc = Crc16Arc(std::string(maker) + std::string(model));
    constexpr std::array<char, 16> Hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    for (int shift = 12; shift >= 0; shift -= 4) {
        joined.push_back(Hex[static_cast<std::size_t>(crc >> shift & 0xF)]);
    }
    return joined;
}

} // namespace HardwareId
