// Arbitrary bytes as a firmware image file: read, checked and turned into its transfer form. The
// header region of a program image is 64 KiB, so the input is laid out as the first byte picking the
// kind ("PROG", "BOOT", "CONF" or the input's own first four bytes), the rest repeated to fill the
// region and the data. An image that passes its check must come out as its header text and its data.

#include "plotlib/device/FirmwareImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<uint8_t> ImageBytes(const uint8_t* data, size_t size) {
    constexpr std::array<const char*, 3> kKinds = {"PROG", "BOOT", "CONF"};
    const uint8_t pick = data[0];
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    std::vector<uint8_t> bytes;
    if (pick % 4 == 3) {
        bytes.assign(rest, rest + restSize);
        return bytes;
    }
    const FirmwareImage::ImageLimits limits = FirmwareImage::LimitsOfKind(kKinds[pick % 4]);
    // The data length: the minimum, the maximum, one past either, or odd; else what the input holds.
    const uint32_t lengths[] = {limits.MinimumData, limits.MaximumData, limits.MinimumData - 1,
                                limits.MaximumData + 2, limits.MinimumData + 1};
    const size_t dataSize = (pick >> 2) % 6 < 5 ? lengths[(pick >> 2) % 6] : restSize;
    bytes.resize(limits.HeaderSize + dataSize);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = restSize == 0 ? 0 : rest[i % restSize];
    }
    std::memcpy(bytes.data(), kKinds[pick % 4], FirmwareImage::KindLength);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<uint8_t> bytes = ImageBytes(data, size);
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    const FirmwareImage::Image image = FirmwareImage::ReadImage(file);
    const FirmwareImage::ImageCheck check = FirmwareImage::CheckImage(image);
    if (image.Name.size() > FirmwareImage::NameTextSize) {
        std::abort();
    }
    std::rewind(file);
    std::FILE* transfer = std::tmpfile();
    if (transfer == nullptr) {
        std::fclose(file);
        return 0;
    }
    const int32_t written = ReadFirmwareFile(file, fileno(transfer));
    if ((written == 0) != (check == FirmwareImage::ImageCheck::Ok)) {
        std::abort();
    }
    if (written == 0) {
        const std::string header = FirmwareImage::TransferHeader(image);
        const long expected = static_cast<long>(header.size() + image.Data.size());
        if (lseek(fileno(transfer), 0, SEEK_END) != expected) {
            std::abort();
        }
    }
    std::fclose(transfer);
    std::fclose(file);
    return 0;
}
