#pragma once
// The field encodings of the project file over a byte span (reading) and a growing buffer (writing):
// 16- and 32-bit little-endian integers, float32, strings with a 16-bit byte count, and the
// descriptor of a dynamic array (its number of dimensions, then per dimension a 32-bit count and
// lower bound). A reader failure throws ProjectFileDamage with the offset of the field at fault.

#include "platform/codepage/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ProjectFile {

struct ProjectFileDamage : std::runtime_error {
    ProjectFileDamage(uint64_t offset, const std::string& reason)
        : std::runtime_error(reason), offset(offset) {}
    uint64_t offset;
};

struct ProjectFileUnwritable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The extents of a two-dimensional array: lines (first index) and characters.
struct Extents2D {
    int32_t lines = 0;
    int32_t characters = 0;
};

class ByteReader {
public:
    ByteReader(std::string_view bytes, std::size_t start, int32_t codePage);

    int16_t I16();
    int32_t I32();
    float F32();
    // A string's bytes as they stand (the marking lines).
    std::string Bytes();
    // A string converted from the code page to UTF-8.
    std::string Text();
    // The element count of a one-dimensional array (0 when it has no dimensions). The count must be
    // covered by the bytes left at minElementSize bytes an element; what names the elements.
    std::size_t ArrayCount(std::size_t minElementSize, std::string_view what);
    // The extents of an array of 32-bit values with no or two dimensions.
    Extents2D ValueArrayExtents(std::string_view what);

    uint64_t Offset() const { return position_; }
    [[noreturn]] void Fail(uint64_t offset, const std::string& reason) const;

private:
    const char* Take(std::size_t count, std::string_view what);
    // Reads one dimension's count and lower bound.
    int32_t Dimension(std::string_view what);
    std::string_view bytes_;
    std::size_t position_;
    int32_t codePage_;
    CodePage::Converter toUtf8_;
};

class ByteWriter {
public:
    explicit ByteWriter(int32_t codePage);

    void I16(int16_t value);
    void I32(int32_t value);
    void F32(float value);
    void Bytes(std::string_view bytes, std::string_view what);
    // A UTF-8 text converted to the code page.
    void Text(std::string_view text, std::string_view what);
    // The descriptor of a one-dimensional array of count elements; nothing but 00 00 when empty.
    void ArrayHeader(std::size_t count, std::string_view what);
    void ValueArrayHeader(int32_t lines, int32_t characters);
    void Raw(std::string_view bytes) { out_.append(bytes); }

    std::string& Buffer() { return out_; }

private:
    std::string out_;
    int32_t codePage_;
    CodePage::Converter fromUtf8_;
};

} // namespace ProjectFile
