#pragma once
// The request messages of the USB file-transfer protocol: little-endian, packed, texts without a
// terminating zero.
//
//   2 send a file           u8 2; u32 file size; u8 n; n bytes of the file's name and extension
//   3 query                 u8 3; u8 n; n bytes of query text
//   5 block size            u8 5; u32 block size
//   6 abort                 u8 6; u8 n; n bytes of text
//   7 device string         u8 7; u8 n; n bytes of text
//   8 send a firmware file  as type 2 with the first byte 8
//
// A message goes to the device as a class request with the request block UftpRequestBlock.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

enum UftpRequestType : uint8_t {
    UftpReceiveFile = 1,
    UftpSendFile = 2,
    UftpQuery = 3,
    UftpListing = 4,
    UftpBlockSize = 5,
    UftpAbort = 6,
    UftpDeviceString = 7,
    UftpSendFirmware = 8,
};

inline constexpr uint8_t HighestUftpRequestType = UftpSendFirmware;
inline constexpr std::size_t UftpTextLimit = 255;
inline constexpr std::array<uint8_t, 7> UftpRequestBlock = {1, 0, 1, 0, 0, 0, 0};

using UftpMessage = std::vector<uint8_t>;

// A file message of the path's name and extension; nullopt for a path without a file name, or a
// name over UftpTextLimit bytes.
std::optional<UftpMessage> BuildUftpFileMessage(UftpRequestType type, uint32_t fileSize,
                                                const std::filesystem::path& path);
// nullopt for an empty text or one over UftpTextLimit bytes.
std::optional<UftpMessage> BuildUftpTextMessage(UftpRequestType type, std::string_view text);
UftpMessage BuildUftpBlockSizeMessage(uint32_t blockSize);
