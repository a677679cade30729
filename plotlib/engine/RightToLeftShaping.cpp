#include "plotlib/engine/RightToLeftShaping.h"

#include "platform/shaping/Shaping.h"

#include <cstring>
#include <iconv.h>
#include <span>
#include <string>

namespace Engine {
namespace {

// The code page of character set 178 (Arabic).
constexpr const char* kArabicCodePage = "WINDOWS-1256";

// Empty on failure (an unmappable byte, no converter).
std::string ToUtf8(const char* text, size_t length) {
    const iconv_t converter = iconv_open("UTF-8", kArabicCodePage);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    // Every byte of the code page becomes at most three bytes of UTF-8.
    std::string out(length * 3, '\0');
    char* in = const_cast<char*>(text);
    size_t inLeft = length;
    char* at = out.data();
    size_t outLeft = out.size();
    const size_t converted = iconv(converter, &in, &inLeft, &at, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1)) {
        return {};
    }
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

uint16_t ShapeRightToLeftText(const char* text, uint16_t* glyphs) {
    if (text == nullptr || glyphs == nullptr || *text == '\0') {
        return 0;
    }
    glyphs[0] = 0;
    const std::string utf8 = ToUtf8(text, std::strlen(text));
    if (utf8.empty()) {
        return 0;
    }
    const size_t count =
        Shaping::Current().ShapeRightToLeft(utf8, std::span<uint16_t>(glyphs, kMaxShapedGlyphs));
    return static_cast<uint16_t>(count);
}

} // namespace Engine
