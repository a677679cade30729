#pragma once
// Key and value names folded for comparison without regard to letter case (ASCII letters).

#include <string>
#include <string_view>

namespace Registry {

// An ASCII capital as its small letter; any other byte as it is.
inline char FoldedChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// An ASCII small letter as its capital; any other byte as it is.
inline char UpperChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string FoldedName(std::string_view name);
// ASCII small letters as capitals, every other byte kept.
std::string UpperAscii(std::string_view text);
// True when a and b differ at most in the letter case of ASCII letters.
bool EqualsFolded(std::string_view a, std::string_view b);
// The first place at or after from where what stands in text, letter case aside; npos when none.
std::size_t FindFolded(std::string_view text, std::string_view what, std::size_t from = 0);

} // namespace Registry
