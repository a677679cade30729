// Firmware image checks and the transfer form written for a checked image.

#include "plotlib/device/FirmwareImage.h"

#include "tests/plotlib/device/FirmwareTestImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using FirmwareTest::Hex;
using FirmwareTest::ImageBytes;

struct FileCloser {
    // unique_ptr skips its deleter for a null pointer, so fclose never gets null from here.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File FileHolding(const std::string& bytes) {
    File file(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // The position stands at the end after writing, and C requires a repositioning between writing
    // and reading the same stream. Without this the reader would start at the end of the image.
    std::rewind(file.get());
    return file;
}

struct Transfer {
    int32_t Result;
    std::string Bytes;
};

// ReadFirmwareFile on an image held in memory, and what it wrote.
Transfer TransferOf(const std::string& image) {
    const File in = FileHolding(image);
    const File out(std::tmpfile());
    const int32_t result = ReadFirmwareFile(in.get(), fileno(out.get()));
    // Seeking to the end yields the size written. pread then reads from offset 0 whatever the
    // position is, and a short read becomes a text that matches no expected result.
    std::string written(static_cast<std::size_t>(lseek(fileno(out.get()), 0, SEEK_END)), '\0');
    if (pread(fileno(out.get()), written.data(), written.size(), 0) != static_cast<ssize_t>(written.size())) {
        written = "unreadable";
    }
    return {result, written};
}

// 65536 bytes are written as hexadecimal 10000 and the zero sum as 0. The text up to the space
// after the sum has 16 characters, so a second space is added and the "\r" makes it 18, an even
// length.
TEST(FirmwareImage, ProgramOfZeroSumGetsAnEvenHeader) {
    const std::string data(65536, '\0');
    const Transfer transfer = TransferOf(ImageBytes("PROG V1", 65536, data));
    ASSERT_EQ(transfer.Result, 0);
    ASSERT_EQ(transfer.Bytes.size(), 18 + data.size());
    EXPECT_EQ(Hex(transfer.Bytes.substr(0, 18)), Hex("PROG V1 10000 0  \r"));
    EXPECT_TRUE(transfer.Bytes.substr(18) == data);
}

// The two words are 0x1234 and 0xFFFF, which sum to 0x11233. The text before the "\r" has 21
// characters, so the "\r" alone makes the header 22 long.
TEST(FirmwareImage, CheckSumAddsHighFirstWordsAndOddHeaderEndsWithCr) {
    std::string data(16384, '\0');
    data[0] = '\x12';
    data[1] = '\x34';
    data[16382] = '\xFF';
    data[16383] = '\xFF';
    const Transfer transfer = TransferOf(ImageBytes("CONF test", 16384, data));
    ASSERT_EQ(transfer.Result, 0);
    EXPECT_EQ(Hex(transfer.Bytes.substr(0, 22)), Hex("CONF test 4000 11233 \r"));
    EXPECT_TRUE(transfer.Bytes.substr(22) == data);
}

// The name has 31 characters. The first 24 end at the letter i, and the 25th byte sent is already
// the separating space.
TEST(FirmwareImage, SentNameIsCutTo24Characters) {
    const std::string name = "PROG 0123456789abcdefghijklmnop";
    const Transfer transfer = TransferOf(ImageBytes(name, 65536, std::string(65536, '\0')));
    ASSERT_EQ(transfer.Result, 0);
    EXPECT_EQ(transfer.Bytes.substr(0, 25), name.substr(0, 24) + " ");
}

// 0x20000 times 0xFFFF is 0x1FFFE0000, of which 32 bits keep 0xFFFE0000. In the second case the
// lone 0x03 counts as 0x0300, giving 0x0402.
TEST(FirmwareImage, CheckSumWrapsAndCountsALoneByteAsHigh) {
    const std::string words(0x20000 * 2, '\xFF'); // 0x20000 words of 0xFFFF
    EXPECT_EQ(FirmwareImage::CheckSum({reinterpret_cast<const uint8_t*>(words.data()), words.size()}),
              0xFFFE0000u);
    const uint8_t lone[] = {0x01, 0x02, 0x03};
    EXPECT_EQ(FirmwareImage::CheckSum(lone), 0x0102u + 0x0300u);
}

struct SizeCase {
    const char* Name;
    std::string_view Kind;
    std::size_t HeaderSize;
    std::size_t DataSize;
    bool Accepted;
};

// The rows sit on both sides of the limits: CONF takes exactly 16384 data bytes, BOOT up to 49152,
// and a program 65536 to 983040 after a 65536-byte header. An unknown kind is measured as a
// program: with a 16384-byte header and 65536 data bytes the file has 81920, which leaves 16384
// after a program header, too few.
const SizeCase SizeCases[] = {
    {"ConfAtItsSize", "CONF", 16384, 16384, true},
    {"ConfTwoBytesOver", "CONF", 16384, 16386, false},
    {"ConfUneven", "CONF", 16384, 16383, false},
    {"BootAtMaximum", "BOOT", 16384, 49152, true},
    {"BootOverMaximum", "BOOT", 16384, 49154, false},
    {"BootUnderMinimum", "BOOT", 16384, 16382, false},
    {"ProgAtMinimum", "PROG", 65536, 65536, true},
    {"ProgUnderMinimum", "PROG", 65536, 65534, false},
    {"ProgAtMaximum", "PROG", 65536, 983040, true},
    {"ProgOverMaximum", "PROG", 65536, 983042, false},
    {"ProgFarOverMaximum", "PROG", 65536, 2000000, false},
    {"OtherKindIsProgram", "ABCD", 65536, 65536, true},
    {"OtherKindHasProgramHeader", "ABCD", 16384, 65536, false},
    {"NoData", "CONF", 16384, 0, false},
    {"HeaderCutShort", "CONF", 100, 0, false},
};

class ImageSize : public testing::TestWithParam<SizeCase> {};

TEST_P(ImageSize, IsCheckedAgainstItsKind) {
    const SizeCase& c = GetParam();
    const std::string image =
        ImageBytes(std::string(c.Kind) + " x", c.HeaderSize, std::string(c.DataSize, '\x01'));
    const Transfer transfer = TransferOf(image);
    EXPECT_EQ(transfer.Result, c.Accepted ? 0 : -1);
    // A refused image must leave the output empty, so the size has to be checked before the header
    // is written.
    EXPECT_EQ(transfer.Bytes.empty(), !c.Accepted);
}

INSTANTIATE_TEST_SUITE_P(FirmwareImage, ImageSize, testing::ValuesIn(SizeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
