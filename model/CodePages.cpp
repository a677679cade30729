/*
 * Chooses code pages and converts text between charsets through iconv. CharsetOf gives the name
 * that Convert needs for a code page. The configured page is returned as read if positive, without
 * passing through UsableCodePage.
 */
#include "model/CodePages.h"

#include "shell/Win32Api.h"

#include <iconv.h>

#include <cerrno>
#include <charconv>

namespace CodePages {

int32_t UsableCodePage(int32_t codePage) {
    const bool windows = codePage == 874 || (codePage >= 1250 && codePage <= 1258);
    return windows ? codePage : DefaultCodePage;
}

int32_t ConfiguredAnsiCodePage() {
    const std::string value = Win32Api::GetProgramValue("AnsiCodePage");
    int32_t codePage = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), codePage);
    // The whole value must be a positive number: "1252x" stops before the end and an empty value
    // fails to parse, so both give the default.
    if (error != std::errc() || end != value.data() + value.size() || codePage <= 0)
        return DefaultCodePage;
    return codePage;
}

std::string CharsetOf(int32_t codePage) {
    return "CP" + std::to_string(codePage);
}

std::optional<std::string> Convert(const std::string& input, const std::string& from, const std::string& to,
                                   std::string_view replacement) {
    iconv_t converter = iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string output;
    std::string buffer = input;
    char* in = buffer.data();
    std::size_t inLeft = buffer.size();
    char chunk[256];
    while (inLeft > 0) {
        char* out = chunk;
        std::size_t outLeft = sizeof chunk;
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(chunk, static_cast<std::size_t>(out - chunk));
        // E2BIG only means that the chunk is full; iconv has advanced in and inLeft, so the loop
        // simply continues.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ: no such character in the target, or a broken sequence; EINVAL: a cut one.
            output.append(replacement);
            // Skips one whole character: for the UTF-8 bytes E2 82 AC the lead byte goes first,
            // then both continuation bytes, giving a single replacement.
            do {
                ++in;
                --inLeft;
            } while (from == "UTF-8" && inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    iconv_close(converter);
    return output;
}

} // namespace CodePages
