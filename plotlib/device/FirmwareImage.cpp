/*
 * Reads a firmware image, checks its size and writes the form that is sent to the device. The kind
 * in the first four bytes selects the limits, which decide how long the header region is and how
 * much data is accepted. ReadFirmwareFile runs the whole path and writes nothing until the image
 * has passed its check.
 */
#include "plotlib/device/FirmwareImage.h"

#include "plotlib/device/FileOutput.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>

namespace FirmwareImage {
namespace {

constexpr int32_t Refused = -1;

// Reads up to count bytes; fewer only at the end of the file or on a read error.
std::vector<uint8_t> ReadUpTo(std::FILE* file, std::size_t count) {
    std::vector<uint8_t> bytes(count);
    bytes.resize(std::fread(bytes.data(), 1, count, file));
    return bytes;
}

void AppendHex(std::string& text, uint32_t value) {
    std::array<char, 8> digits{};
    // Eight digits hold any 32-bit value in hexadecimal, so the conversion cannot run out of room.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    text.append(digits.data(), end);
}

} // namespace

ImageLimits LimitsOfKind(std::string_view kind) {
    if (kind == "BOOT") {
        return BootLimits;
    }
    if (kind == "CONF") {
        return ConfigurationLimits;
    }
    return ProgramLimits;
}

Image ReadImage(std::FILE* file) {
    Image image;
    std::vector<uint8_t> header = ReadUpTo(file, KindLength);
    // With fewer than four bytes the program limits stay in force, and the header comparison below
    // then leaves Data empty.
    if (header.size() == KindLength) {
        image.Limits =
            LimitsOfKind(std::string_view(reinterpret_cast<const char*>(header.data()), KindLength));
        const std::vector<uint8_t> rest = ReadUpTo(file, image.Limits.HeaderSize - KindLength);
        header.insert(header.end(), rest.begin(), rest.end());
    }
    const std::size_t nameBytes = std::min(header.size(), NameTextSize);
    const auto nameEnd =
        std::find(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(nameBytes), 0);
    image.Name.assign(header.begin(), nameEnd);
    if (header.size() == image.Limits.HeaderSize) {
        // Two bytes past the maximum keep an oversized image even in length, so CheckImage reports
        // SizeOutOfRange; one extra byte would make it Uneven.
        image.Data = ReadUpTo(file, std::size_t{image.Limits.MaximumData} + 2);
    }
    return image;
}

ImageCheck CheckImage(const Image& image) {
    const std::size_t size = image.Data.size();
    if (size % 2 != 0) {
        return ImageCheck::Uneven;
    }
    if (size < image.Limits.MinimumData || size > image.Limits.MaximumData) {
        return ImageCheck::SizeOutOfRange;
    }
    return ImageCheck::Ok;
}

uint32_t CheckSum(std::span<const uint8_t> data) {
    uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 2) {
        const uint32_t low = i + 1 < data.size() ? data[i + 1] : 0;
        // The bytes 12 34 56 (hexadecimal) add up as 1234 + 5600 = 6834.
        sum += uint32_t{data[i]} << 8 | low;
    }
    return sum;
}

std::string TransferHeader(const Image& image) {
    std::string header = image.Name.substr(0, SentNameLength);
    header += ' ';
    AppendHex(header, static_cast<uint32_t>(image.Data.size()));
    header += ' ';
    AppendHex(header, CheckSum(image.Data));
    header += ' ';
    // The complete header always has an even length. Name "AB", size 65536 and sum 0 give "AB
    // 10000 0 ", 11 characters, so a lone CR makes 12.
    header += header.size() % 2 != 0 ? "\r" : " \r";
    return header;
}

} // namespace FirmwareImage

int32_t ReadFirmwareFile(std::FILE* imageFile, int transferFile) {
    using namespace FirmwareImage;
    const Image image = ReadImage(imageFile);
    // A read error shortens the data just as the end of the file does, so the stream's error flag
    // has to be tested as well as the size.
    if (std::ferror(imageFile) != 0 || CheckImage(image) != ImageCheck::Ok) {
        return Refused;
    }
    const std::string_view data(reinterpret_cast<const char*>(image.Data.data()), image.Data.size());
    return WriteAll(transferFile, TransferHeader(image)) && WriteAll(transferFile, data) ? 0 : Refused;
}
