#pragma once
// Character tests of the command language. Program text is bytes; only ASCII letters and digits
// take part in names and numbers, whatever the process locale is.

namespace Engine {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';

constexpr bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsSmallLetter(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool IsLetter(char c) {
    return IsCapital(c) || IsSmallLetter(c);
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsLetterOrDigit(char c) {
    return IsLetter(c) || IsDigit(c);
}
constexpr char ToCapital(char c) {
    return IsSmallLetter(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
// The end of a statement line: its CR, or the end of the program text.
constexpr bool IsLineEnd(char c) {
    return c == CarriageReturn || c == '\0';
}

inline const char* SkipBlanks(const char* p) {
    while (*p == ' ') {
        ++p;
    }
    return p;
}

// Moves to the CR that ends the line, or to the end of the text.
inline const char* SkipToLineEnd(const char* p) {
    while (!IsLineEnd(*p)) {
        ++p;
    }
    return p;
}

} // namespace Engine
