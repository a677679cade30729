/*
 * Reads and writes the basic values of a project file: numbers with the low byte first, strings
 * behind a 16-bit length and arrays behind a header of dimensions. Every read goes through Take,
 * which checks the bytes left and moves the position, so values must be read in file order. The
 * writer appends in the same layout, and texts pass between UTF-8 and the code page on the way.
 * Bad input throws ProjectFileDamage with its offset; a value the format cannot hold throws
 * ProjectFileUnwritable.
 */
#include "projectfiles/ProjectFileBytes.h"

#include "platform/error/QuotedText.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace ProjectFile {

namespace {

// The length in front of a string has 16 bits, the count of an array 32 bits with a sign.
constexpr std::size_t MaxStringBytes = std::numeric_limits<uint16_t>::max();
constexpr std::size_t MaxArrayCount = std::numeric_limits<int32_t>::max();

} // namespace

// The start must not lie past the end of the bytes: Take subtracts the position from the size
// without a sign, and the difference would become huge.
ByteReader::ByteReader(std::string_view bytes, std::size_t start, int32_t codePage)
    : bytes_(bytes), position_(start), codePage_(codePage), toUtf8_(CodePage::CharsetOf(codePage), "UTF-8") {}

void ByteReader::Fail(uint64_t offset, const std::string& reason) const {
    throw ProjectFileDamage(offset, reason);
}

const char* ByteReader::Take(std::size_t count, std::string_view what) {
    const std::size_t left = bytes_.size() - position_;
    // Comparing with what is left, not adding count to the position, cannot overflow and keeps the
    // position within the bytes.
    if (count > left)
        Fail(position_, std::string(what) + " needs " + std::to_string(count) + " bytes, the file has " +
                            std::to_string(left) + " left");
    const char* start = bytes_.data() + position_;
    position_ += count;
    return start;
}

int16_t ByteReader::I16() {
    const auto* p = reinterpret_cast<const unsigned char*>(Take(2, "a 16-bit number"));
    // The bytes 34 12 give 0x1234, and FF FF gives -1.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

int32_t ByteReader::I32() {
    const auto* p = reinterpret_cast<const unsigned char*>(Take(4, "a 32-bit number"));
    // Each byte is made unsigned 32-bit before the shift; as an int, a top byte from 0x80 up would
    // be shifted into the sign.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

float ByteReader::F32() {
    const uint32_t bits = static_cast<uint32_t>(I32());
    float value;
    // Copies the bit pattern and converts nothing: the bytes 00 00 80 3F are 0x3F800000, which is
    // 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ByteReader::Bytes() {
    // The length has no sign, so FF FF means 65535 bytes and not -1.
    const uint16_t count = static_cast<uint16_t>(I16());
    return std::string(Take(count, "a string"), count);
}

std::string ByteReader::Text() {
    // The text begins after its 2 length bytes. For a string at offset 100 whose byte 3 is bad,
    // the damage is reported at 102 + 3 = 105.
    const uint64_t start = position_ + 2;
    const std::string bytes = Bytes();
    std::size_t failedAt = 0;
    auto text = toUtf8_.Checked(bytes, failedAt);
    if (!text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[failedAt]));
        Fail(start + failedAt,
             "byte " + std::string(hex) + " is no character of code page " + std::to_string(codePage_));
    }
    return std::move(*text);
}

// The count comes before the lower bound, 4 bytes each, so a bad bound is reported at at + 4.
int32_t ByteReader::Dimension(std::string_view what) {
    const uint64_t at = position_;
    const int32_t count = I32();
    const int32_t lowerBound = I32();
    if (count < 0)
        Fail(at, "the array of " + std::string(what) + " has the negative count " + std::to_string(count));
    if (lowerBound != 0)
        Fail(at + 4,
             "the array of " + std::string(what) + " has the lower bound " + std::to_string(lowerBound));
    return count;
}

std::size_t ByteReader::ArrayCount(std::size_t minElementSize, std::string_view what) {
    const uint64_t at = position_;
    const uint16_t dimensions = static_cast<uint16_t>(I16());
    // No dimensions means an empty array, and neither count nor bound follows.
    if (dimensions == 0)
        return 0;
    if (dimensions != 1)
        Fail(at, "the array of " + std::string(what) + " has " + std::to_string(dimensions) + " dimensions");
    const uint64_t countAt = position_;
    const uint64_t count = static_cast<uint64_t>(Dimension(what));
    const uint64_t left = bytes_.size() - position_;
    // Stops a damaged count before the caller makes room for it: 1000 elements of at least 10
    // bytes need 10000, so with 500 left this fails. The elements can still turn out longer, which
    // Take finds later.
    if (count * minElementSize > left)
        Fail(countAt, std::to_string(count) + " " + std::string(what) + " need at least " +
                          std::to_string(count * minElementSize) + " bytes, the file has " +
                          std::to_string(left) + " left");
    return static_cast<std::size_t>(count);
}

Extents2D ByteReader::ValueArrayExtents(std::string_view what) {
    const uint64_t at = position_;
    const uint16_t dimensions = static_cast<uint16_t>(I16());
    if (dimensions == 0)
        return {};
    if (dimensions != 2)
        Fail(at, "the array of " + std::string(what) + " has " + std::to_string(dimensions) +
                     " dimensions, not 0 or 2");
    const uint64_t countAt = position_;
    Extents2D extents;
    extents.lines = Dimension(what);
    extents.characters = Dimension(what);
    const uint64_t count = static_cast<uint64_t>(extents.lines) * static_cast<uint64_t>(extents.characters);
    const uint64_t left = bytes_.size() - position_;
    // Each value has 4 bytes, so 3 x 20 needs 240. Both extents are below 2^31, so even the
    // largest product times 4 fits in 64 bits.
    if (count * 4 > left)
        Fail(countAt, std::to_string(extents.lines) + " x " + std::to_string(extents.characters) + " " +
                          std::string(what) + " need " + std::to_string(count * 4) + " bytes, the file has " +
                          std::to_string(left) + " left");
    return extents;
}

ByteWriter::ByteWriter(int32_t codePage)
    : codePage_(codePage), fromUtf8_("UTF-8", CodePage::CharsetOf(codePage)) {}

void ByteWriter::I16(int16_t value) {
    // Without a sign the shift brings in zeros: -2 is 0xFFFE and is written as FE FF.
    const auto bits = static_cast<uint16_t>(value);
    out_.push_back(static_cast<char>(bits & 0xFF));
    out_.push_back(static_cast<char>(bits >> 8));
}

void ByteWriter::I32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                           static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
    // The length is given because the bytes may be zero, which would end a plain C string.
    out_.append(bytes, 4);
}

void ByteWriter::F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    I32(static_cast<int32_t>(bits));
}

void ByteWriter::Bytes(std::string_view bytes, std::string_view what) {
    // Must come before the cast below, where 65536 would become 0. A length such as 40000 is
    // negative as int16_t but keeps its bits, and ByteReader::Bytes reads it back unsigned.
    if (bytes.size() > MaxStringBytes)
        throw ProjectFileUnwritable("the " + std::string(what) + " is " + std::to_string(bytes.size()) +
                                    " bytes long, more than a project file holds (65535)");
    I16(static_cast<int16_t>(static_cast<uint16_t>(bytes.size())));
    out_.append(bytes);
}

void ByteWriter::Text(std::string_view text, std::string_view what) {
    std::size_t failedAt = 0;
    const auto bytes = fromUtf8_.Checked(text, failedAt);
    if (!bytes)
        throw ProjectFileUnwritable("the " + std::string(what) + " " + Quoted(text) +
                                    " holds a character that code page " + std::to_string(codePage_) +
                                    " cannot hold (at byte " + std::to_string(failedAt) + ")");
    // The length limit applies to the converted bytes, which can be fewer than those of the UTF-8
    // text: "ü" has two there and one in code page 1252.
    Bytes(*bytes, what);
}

// Writes 2 bytes for an empty array, else 10; the caller writes the elements right after. The
// lower bound is 0 because ByteReader::Dimension refuses any other.
void ByteWriter::ArrayHeader(std::size_t count, std::string_view what) {
    if (count == 0) {
        I16(0);
        return;
    }
    if (count > MaxArrayCount)
        throw ProjectFileUnwritable("the " + std::string(what) + " are too many for a project file");
    I16(1);
    I32(static_cast<int32_t>(count));
    I32(0);
}

void ByteWriter::ValueArrayHeader(int32_t lines, int32_t characters) {
    // Only 0 x 0 is written without dimensions; 3 x 0 keeps both, so its 3 lines survive reading
    // back.
    if (lines == 0 && characters == 0) {
        I16(0);
        return;
    }
    I16(2);
    I32(lines);
    I32(0);
    I32(characters);
    I32(0);
}

} // namespace ProjectFile
