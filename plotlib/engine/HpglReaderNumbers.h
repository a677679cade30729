#pragma once

#include "plotlib/engine/HpglReaderDigitRuns.h"
#include "plotlib/engine/HpglReaderInput.h"

#include <cstddef>
#include <cstdint>

// The number scanner of the HP-GL reader.

namespace HpglReader {

// Digits used before and after the point; further digits are read and ignored.
inline constexpr int MaxIntegerDigits = 18;
inline constexpr int MaxFractionDigits = 18;

enum class NumberResult {
    Number,
    None,    // the next character does not start a number; it is left unread
    Aborted, // the input ended inside the digits: the command is abandoned
};

// The number of nearly every coordinate of a file, scanned in place from p in the bytes ahead, up to
// end: separators, a sign or none, one to seven whole digits that nothing continues, and the
// separators after them; p moves past them. False, p unmoved, for any other number or where fewer
// than 16 bytes are left to look at. Inline: it runs for every number of a file.
[[gnu::always_inline]] inline bool ScanWholeNumber(const unsigned char*& p, const unsigned char* end,
                                                   double& value) {
    using namespace DigitRuns;
    const unsigned char* at = p;
    while (at != end && IsSkipped(*at)) {
        ++at;
    }
    // Room for a sign, eight bytes of digits and the character after them.
    if (end - at < 16) {
        return false;
    }
    const bool negative = *at == '-';
    at += negative || *at == '+' ? 1 : 0;
    // The digits eight bytes at a time, without a branch on their number.
    const uint64_t bytes = EightBytes(at);
    const std::size_t run = DigitRunLength(bytes);
    if (run == 0 || run == 8) {
        return false;
    }
    const uint64_t whole = DigitRunValue(bytes, run);
    at += run;
    const unsigned char next = *at;
    if (next == ',' || next == ' ') {
        // The usual separator before the next number's first digit, or any run of them.
        ++at;
        if (!(IsDigit(*at) || *at == '-')) {
            while (at != end && (IsSkipped(*at) || *at == ';')) {
                ++at;
            }
            if (at == end || *at == 0) {
                return false;
            }
        }
    } else if (next == 0 || ContinuesNumber(next)) {
        return false;
    }
    p = at;
    const auto magnitude = static_cast<double>(whole);
    value = negative ? -magnitude : magnitude;
    return true;
}

// The same number read from the bytes the input holds ahead; false, with nothing taken, where the scan
// leaves it to the long way.
inline bool ReadWholeNumberAhead(Input& input, double& value) {
    const auto [start, end] = input.Ahead();
    const unsigned char* p = start;
    if (start == nullptr || !ScanWholeNumber(p, end, value)) {
        return false;
    }
    input.Take(static_cast<std::size_t>(p - start));
    return true;
}

// Any other form of a number, read from wherever the input stands.
NumberResult ReadAnyHpglNumber(Input& input, double& value);

// Skips leading separators and reads one number into value.
inline NumberResult ReadHpglNumber(Input& input, double& value) {
    return ReadWholeNumberAhead(input, value) ? NumberResult::Number : ReadAnyHpglNumber(input, value);
}

// Reads numbers until none follows; the first `room` are stored. Returns how many were read, or -1
// when the input ended inside one.
int ReadHpglNumbers(Input& input, double* values, int room);

} // namespace HpglReader
