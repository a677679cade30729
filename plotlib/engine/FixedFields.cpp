/*
 * Reads numbers from the start of a bounded piece of statement text. FieldWindow cuts the piece,
 * and a scanner then skips white space, takes a sign and digits, and reports how many characters
 * it used so that the caller can move on. When no digit is found, the outputs stay unchanged.
 */
#include "plotlib/engine/FixedFields.h"

#include "plotlib/engine/CharacterClasses.h"

namespace Engine {

namespace {

// White space that a field may hold: the CR ends the statement line instead.
bool IsSpaceWithinLine(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f';
}

int HexDigit(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    const char capital = ToCapital(c);
    return capital >= 'A' && capital <= 'F' ? capital - 'A' + 10 : -1;
}

} // namespace

std::string_view FieldWindow(const char* p) {
    int length = 0;
    // The length is tested first and each character before the next, so nothing behind the line
    // end is read.
    while (length < FieldWindowLength && !IsLineEnd(p[length])) {
        ++length;
    }
    return {p, static_cast<size_t>(length)};
}

int SkipWhiteSpace(std::string_view window) {
    int i = 0;
    while (static_cast<size_t>(i) < window.size() && IsSpaceWithinLine(window[static_cast<size_t>(i)])) {
        ++i;
    }
    return i;
}

bool ScanDecimal(std::string_view window, int16_t& value, int& consumed) {
    size_t i = static_cast<size_t>(SkipWhiteSpace(window));
    bool negative = false;
    if (i < window.size() && (window[i] == '+' || window[i] == '-')) {
        negative = window[i] == '-';
        ++i;
    }
    const size_t digits = i;
    int64_t magnitude = 0;
    while (i < window.size() && IsDigit(window[i])) {
        magnitude = magnitude * 10 + (window[i] - '0');
        // Holding the magnitude here prevents 64-bit overflow however many digits follow; they are
        // still consumed.
        if (magnitude > 0xFFFFFFFF) {
            magnitude = 0xFFFFFFFF;
        }
        ++i;
    }
    if (i == digits) {
        return false;
    }
    // Only the low 16 bits remain: 40000 becomes -25536 and 65537 becomes 1.
    value = static_cast<int16_t>(static_cast<uint16_t>(negative ? -magnitude : magnitude));
    consumed = static_cast<int>(i);
    return true;
}

bool ScanHex(std::string_view window, int width, uint32_t& value, int& consumed) {
    const auto start = static_cast<size_t>(SkipWhiteSpace(window));
    size_t end = window.size();
    if (width > 0 && start + static_cast<size_t>(width) < end) {
        end = start + static_cast<size_t>(width);
    }
    size_t i = start;
    bool negative = false;
    if (i < end && (window[i] == '+' || window[i] == '-')) {
        negative = window[i] == '-';
        ++i;
    }
    // The prefix is skipped only if a hexadecimal digit follows within the limit. Otherwise its 0
    // is the number: "0xg" gives 0 with one character used.
    if (i + 2 < end && window[i] == '0' && (window[i + 1] | 0x20) == 'x' && HexDigit(window[i + 2]) >= 0) {
        i += 2;
    }
    const size_t digits = i;
    uint32_t result = 0;
    while (i < end && HexDigit(window[i]) >= 0) {
        // Unsigned arithmetic keeps the last eight digits: "123456789" gives 0x23456789.
        result = result * 16u + static_cast<uint32_t>(HexDigit(window[i]));
        ++i;
    }
    if (i == digits) {
        return false;
    }
    value = negative ? 0u - result : result;
    consumed = static_cast<int>(i);
    return true;
}

} // namespace Engine
