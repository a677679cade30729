/*
 * Converts text through iconv, with one loop, Run, under both forms: Checked gives up where Run
 * stops, while Lossy skips the offending character and calls Run again. The constructor finds out
 * whether ASCII passes through the conversion unchanged, which lets both forms return such text
 * without iconv. The free functions open a Converter for a single text; many texts are better
 * served by one kept open.
 */
#include "platform/codepage/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>

namespace CodePage {

namespace {

iconv_t Handle(void* handle) {
    return static_cast<iconv_t>(handle);
}

bool IsAscii(std::string_view text) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed and would pass
    // as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// UTF-8 and the Windows code pages ("CP1252") hold ASCII as it is.
bool IsAsciiSuperset(std::string_view charset) {
    return charset == "UTF-8" ||
           (charset.starts_with("CP") && charset.size() > 2 &&
            std::all_of(charset.begin() + 2, charset.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

} // namespace

bool IsWindowsCodePage(int32_t codePage) {
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

int32_t UsableCodePage(int32_t codePage) {
    return IsWindowsCodePage(codePage) ? codePage : DefaultCodePage;
}

std::string CharsetOf(int32_t codePage) {
    return "CP" + std::to_string(codePage);
}

// iconv_open takes the target first and the source second.
Converter::Converter(const std::string& from, const std::string& to)
    : handle_(iconv_open(to.c_str(), from.c_str())), fromUtf8_(from == "UTF-8") {
    // iconv_open reports failure as -1, not null. Throwing here also keeps the destructor from
    // running, so no invalid handle is closed.
    if (Handle(handle_) == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("No conversion from " + from + " to " + to);
    if (IsAsciiSuperset(from) && IsAsciiSuperset(to)) {
        keepsAscii_ = true;
        return;
    }
    // Any other encoding (UTF-16, one a file declares) shows by its conversion of ASCII.
    std::string ascii;
    // Tries the characters 1 to 127. UTF-16 as target makes two bytes of each, so the comparison
    // fails and its texts take the long way.
    for (int c = 1; c < 0x80; ++c)
        ascii.push_back(static_cast<char>(c));
    char* in = ascii.data();
    std::size_t inLeft = ascii.size();
    std::string output;
    keepsAscii_ = Run(in, inLeft, output, std::numeric_limits<std::size_t>::max()) && output == ascii;
}

Converter::~Converter() {
    iconv_close(Handle(handle_));
}

bool Converter::Run(char*& in, std::size_t& inLeft, std::string& output, std::size_t enough) {
    // Puts the conversion back into its initial state, since an earlier text may have ended in the
    // middle of something.
    iconv(Handle(handle_), nullptr, nullptr, nullptr, nullptr);
    char chunk[512];
    // The size is tested between chunks, so the output can pass enough by up to 512 bytes.
    while (inLeft > 0 && output.size() <= enough) {
        char* out = chunk;
        std::size_t outLeft = sizeof chunk;
        const std::size_t result = iconv(Handle(handle_), &in, &inLeft, &out, &outLeft);
        // Appended before the error is looked at, so what was converted ahead of a bad byte is
        // kept. E2BIG only means that the chunk is full, and the loop goes on.
        output.append(chunk, static_cast<std::size_t>(out - chunk));
        // EILSEQ: no such character in the source or the target; EINVAL: a sequence cut at the end.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
            return false;
    }
    return true;
}

std::optional<std::string> Converter::Checked(std::string_view input, std::size_t& failedAt) {
    if (keepsAscii_ && IsAscii(input))
        return std::string(input);
    // iconv wants a pointer to non-const characters, hence the copy.
    std::string buffer(input);
    char* in = buffer.data();
    std::size_t inLeft = buffer.size();
    std::string output;
    if (Run(in, inLeft, output, std::numeric_limits<std::size_t>::max()))
        return output;
    // iconv leaves the pointer at the start of the sequence it could not convert: three good bytes
    // before it give 3.
    failedAt = static_cast<std::size_t>(in - buffer.data());
    return std::nullopt;
}

std::string Converter::Lossy(std::string_view input, std::string_view replacement) {
    LossyTake take;
    return Lossy(input, replacement, take);
}

std::string Converter::Lossy(std::string_view input, std::string_view replacement, LossyTake& take) {
    // Beyond what is enough, a character takes at most one byte of output in every code page: the
    // input's first enough + 1 bytes hold the output's first enough + 1 bytes when they are ASCII.
    if (keepsAscii_ && take.enough < input.size() && IsAscii(input.substr(0, take.enough + 1)))
        return std::string(input.substr(0, take.enough + 1));
    if (keepsAscii_ && IsAscii(input))
        return std::string(input);
    std::string buffer(input);
    char* in = buffer.data();
    std::size_t inLeft = buffer.size();
    std::string output;
    // The output grows across the calls of Run, so enough applies to the whole text and not to
    // each stretch between bad characters.
    while (!Run(in, inLeft, output, take.enough)) {
        output.append(replacement);
        ++take.leftOut;
        // Skip the byte, and for UTF-8 the rest of its character.
        do {
            // U+3042 is E3 81 82 in UTF-8: the first byte is skipped, then the two continuation
            // bytes, and it counts as one character left out. From a code page just the one byte
            // goes.
            ++in;
            --inLeft;
        } while (fromUtf8_ && inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    return output;
}

std::optional<std::string> ToUtf8Checked(std::string_view bytes, int32_t codePage, std::size_t& failedAt) {
    return Converter(CharsetOf(codePage), "UTF-8").Checked(bytes, failedAt);
}

std::optional<std::string> FromUtf8Checked(std::string_view text, int32_t codePage, std::size_t& failedAt) {
    // The offset counts UTF-8 bytes of text, not characters.
    return Converter("UTF-8", CharsetOf(codePage)).Checked(text, failedAt);
}

std::string ToUtf8Lossy(std::string_view bytes, int32_t codePage) {
    return Converter(CharsetOf(codePage), "UTF-8").Lossy(bytes);
}

std::string ToUtf8Replacing(std::string_view bytes, int32_t codePage) {
    return Converter(CharsetOf(codePage), "UTF-8").Lossy(bytes, "\xEF\xBF\xBD");
}

std::string FromUtf8Lossy(std::string_view text, int32_t codePage) {
    return Converter("UTF-8", CharsetOf(codePage)).Lossy(text);
}

std::string FromUtf8Lossy(std::string_view text, int32_t codePage, LossyTake& take) {
    // The empty replacement leaves characters out, yet take still counts them.
    return Converter("UTF-8", CharsetOf(codePage)).Lossy(text, {}, take);
}

} // namespace CodePage
