#pragma once
// Firmware image files and their transfer form.
//
// An image starts with a header region (not sent) whose first four bytes name its kind and whose
// first 128 bytes hold its name text, zero-terminated; the data follow, an even number of bytes read
// as 16-bit words with the high byte first. The transfer form is the text header
// "<name> <data size> <check sum> " (the first 24 characters of the name, both numbers in lower-case
// hexadecimal), then "\r" when that is odd in length or " \r" when even, then the data.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace FirmwareImage {

inline constexpr std::size_t KindLength = 4;
inline constexpr std::size_t NameTextSize = 128;
inline constexpr std::size_t SentNameLength = 24;

struct ImageLimits {
    uint32_t HeaderSize;  // bytes of the header region
    uint32_t MinimumData; // data bytes after it
    uint32_t MaximumData;
};

inline constexpr ImageLimits ProgramLimits{65536, 65536, 983040};
inline constexpr ImageLimits BootLimits{16384, 16384, 49152};
inline constexpr ImageLimits ConfigurationLimits{16384, 16384, 16384};

// "BOOT" and "CONF" have limits of their own; "PROG" and any other kind are programs.
ImageLimits LimitsOfKind(std::string_view kind);

struct Image {
    std::string Name; // the name text up to its zero
    ImageLimits Limits = ProgramLimits;
    // The data as read; reading stops two bytes past the maximum, which is enough to refuse them.
    std::vector<uint8_t> Data;
};

enum class ImageCheck : uint8_t {
    Ok,
    Uneven,         // an odd number of data bytes
    SizeOutOfRange, // fewer than the minimum or more than the maximum of the kind
};

// Reads an image from an open file (position 0). A file shorter than its header region has no data.
Image ReadImage(std::FILE* file);
ImageCheck CheckImage(const Image& image);

// The sum of the data words modulo 2^32; a lone last byte counts as a high byte.
uint32_t CheckSum(std::span<const uint8_t> data);
std::string TransferHeader(const Image& image);

} // namespace FirmwareImage

// Reads and checks the image, then writes its transfer form to the open transfer file: 0, or -1 when
// the image fails its check or the transfer file takes no more.
int32_t ReadFirmwareFile(std::FILE* image, int transferFile);
