#pragma once
// A text from outside the program (a value of a file, a name a file holds) as an error's description
// quotes it: in double quotes, at most QuotedCharacters characters of it, and "..." after them when
// the text is longer. A message box lays out all of its text, and a value of a megabyte held the
// program for many seconds. Bytes that are no UTF-8 character, and control characters (those of
// ASCII, DEL, those of Latin-1 from U+0080 to U+009F, and the line and paragraph separators), are
// shown as "?", so that the description is always valid UTF-8 on one line.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t QuotedCharacters = 40;

namespace QuotedTextDetail {

// The length of the UTF-8 character at the start of text; 0 when it starts with none.
inline std::size_t CharacterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0x20 && lead < 0x7F)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

} // namespace QuotedTextDetail

namespace QuotedTextDetail {

// Whether the character of length bytes at the start of text is a control character beyond ASCII.
inline bool IsWideControl(std::string_view text, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    return (length == 2 && byte(0) == 0xC2 && byte(1) <= 0x9F) ||
           (length == 3 && byte(0) == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9));
}

} // namespace QuotedTextDetail

// At most maxCharacters characters of the text, quoted so.
inline std::string Quoted(std::string_view text, std::size_t maxCharacters = QuotedCharacters) {
    std::string quoted = "\"";
    std::size_t characters = 0;
    while (!text.empty() && characters < maxCharacters) {
        const std::size_t length = QuotedTextDetail::CharacterLength(text);
        if (length == 0) {
            quoted += '?';
            text.remove_prefix(1);
        } else {
            if (QuotedTextDetail::IsWideControl(text, length))
                quoted += '?';
            else
                quoted.append(text.substr(0, length));
            text.remove_prefix(length);
        }
        ++characters;
    }
    if (!text.empty())
        quoted += "...";
    return quoted + "\"";
}

// A path names its file only whole: it is quoted so up to the longest path the system takes.
inline constexpr std::size_t QuotedPathCharacters = 4096;
inline std::string QuotedPath(std::string_view path) {
    return Quoted(path, QuotedPathCharacters);
}
