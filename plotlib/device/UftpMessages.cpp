/*
 * Builds request messages as byte vectors: a type byte, then a 32-bit number, a counted text or
 * both, appended in wire order by two helpers.
 */
#include "plotlib/device/UftpMessages.h"

namespace {

void Append32(UftpMessage& message, uint32_t value) {
    // Shifting puts the lowest byte first whatever the machine's own byte order: 258 becomes 02 01
    // 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        message.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void AppendText(UftpMessage& message, std::string_view text) {
    // The count is a single byte, so the callers refuse texts over 255 bytes beforehand.
    message.push_back(static_cast<uint8_t>(text.size()));
    message.insert(message.end(), text.begin(), text.end());
}

} // namespace

std::optional<UftpMessage> BuildUftpFileMessage(UftpRequestType type, uint32_t fileSize,
                                                const std::filesystem::path& path) {
    // A path ending in a slash has an empty filename and is refused below.
    const std::string name = path.filename().string();
    if (name.empty() || name.size() > UftpTextLimit) {
        return std::nullopt;
    }
    UftpMessage message{type};
    Append32(message, fileSize);
    AppendText(message, name);
    return message;
}

std::optional<UftpMessage> BuildUftpTextMessage(UftpRequestType type, std::string_view text) {
    if (text.empty() || text.size() > UftpTextLimit) {
        return std::nullopt;
    }
    UftpMessage message{type};
    AppendText(message, text);
    return message;
}

UftpMessage BuildUftpBlockSizeMessage(uint32_t blockSize) {
    UftpMessage message{UftpBlockSize};
    Append32(message, blockSize);
    return message;
}
