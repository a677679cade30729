/*
 * Works byte by byte on ASCII letters, so folding keeps the length and offsets in folded text also
 * fit the original.
 */
#include "platform/registry/FoldedName.h"

#include <algorithm>

namespace Registry {

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), FoldedChar);
    return folded;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperChar);
    return upper;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return FoldedChar(x) == FoldedChar(y); });
}

std::size_t FindFolded(std::string_view text, std::string_view what, std::size_t from) {
    // Adding instead of subtracting sizes keeps a what longer than text from wrapping below zero;
    // the loop just ends.
    for (std::size_t i = from; i + what.size() <= text.size(); ++i)
        if (EqualsFolded(text.substr(i, what.size()), what))
            return i;
    return std::string_view::npos;
}

} // namespace Registry
