#pragma once
// What every message a reader builds from outside bytes must be: short enough that a message box
// lays it out at once (the quoted values are cut at QuotedCharacters), valid UTF-8 and on one line.

#include "platform/error/QuotedText.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace FuzzSupport {

// Two quoted values, the fixed words around them and a place in the file fit in this.
inline constexpr std::size_t MaxMessageBytes = 512;

inline void CheckMessage(std::string_view text) {
    if (text.size() > MaxMessageBytes)
        std::abort();
    while (!text.empty()) {
        const std::size_t length = QuotedTextDetail::CharacterLength(text);
        if (length == 0)
            std::abort();
        text.remove_prefix(length);
    }
}

} // namespace FuzzSupport
