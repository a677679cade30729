#pragma once
// Text conversion between a Windows code page ("CP1252") and UTF-8 over iconv, in two forms: checked
// (stops at the first byte or character the target cannot take and says where) and lossy (leaves
// such characters out, or puts a replacement in their place; transliterating nothing). Every code page
// converted between a code page and UTF-8 is a superset of ASCII, so pure ASCII text passes through
// unchanged without calling iconv; a conversion of other encodings (UTF-16 of a file) converts it too.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace CodePage {

inline constexpr int32_t DefaultCodePage = 1252;

// 874 and 1250 to 1258, the code pages the program's fonts and files use.
bool IsWindowsCodePage(int32_t codePage);
// The code page itself when it is a Windows one, else DefaultCodePage.
int32_t UsableCodePage(int32_t codePage);
// The iconv name of a code page: "CP1252".
std::string CharsetOf(int32_t codePage);

// What a lossy conversion left out, and how much output is enough.
struct LossyTake {
    std::size_t leftOut = 0; // characters left out (or replaced)
    std::size_t enough = std::numeric_limits<std::size_t>::max();
};

// One open iconv conversion, reused for many texts. Not copyable; one thread at a time.
class Converter {
public:
    // Throws std::runtime_error when iconv has no such conversion.
    Converter(const std::string& from, const std::string& to);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The converted text, or nullopt with failedAt set to the byte offset in input of the first byte
    // that is no character of the source or has no character in the target (a cut sequence too).
    std::optional<std::string> Checked(std::string_view input, std::size_t& failedAt);
    // The converted text with each character that cannot be converted left out, or replaced by
    // replacement when that is not empty.
    std::string Lossy(std::string_view input, std::string_view replacement = {});
    // The same, counting in take the characters left out or replaced, and stopping once the output
    // holds more than take.enough bytes (what follows would be cut anyway; it is not looked at).
    std::string Lossy(std::string_view input, std::string_view replacement, LossyTake& take);

private:
    // Converts from *in on; returns false at an unconvertible byte, leaving in and inLeft there.
    // Stops, returning true, once the output holds more than enough bytes.
    bool Run(char*& in, std::size_t& inLeft, std::string& output, std::size_t enough);
    void* handle_;
    bool fromUtf8_;
    // ASCII text comes out as it goes in.
    bool keepsAscii_ = false;
};

// Conversions between a code page and UTF-8 that open a converter for the one text.
std::optional<std::string> ToUtf8Checked(std::string_view bytes, int32_t codePage, std::size_t& failedAt);
std::optional<std::string> FromUtf8Checked(std::string_view text, int32_t codePage, std::size_t& failedAt);
std::string ToUtf8Lossy(std::string_view bytes, int32_t codePage);
// Each byte the code page has no character for becomes U+FFFD.
std::string ToUtf8Replacing(std::string_view bytes, int32_t codePage);
std::string FromUtf8Lossy(std::string_view text, int32_t codePage);
std::string FromUtf8Lossy(std::string_view text, int32_t codePage, LossyTake& take);

} // namespace CodePage
