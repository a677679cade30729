#pragma once

#include "plotlib/engine/HpglReaderDigitRuns.h"
#include "plotlib/engine/HpglReaderInput.h"

#include <cstddef>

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

// The number of nearly every coordinate of a file, read in one step from the bytes ahead:
// separators, a sign or none, up to seven whole digits that nothing continues, and the separators
// after them. False, with nothing taken, for any other number or where the bytes ahead end first.
// Inline: it runs for every number of a file.
inline bool ReadWholeNumberAhead(Input& input, double& value) {
    using namespace DigitRuns;
    const auto [start, end] = input.Ahead();
    if (end - start < 16) {
        return false;
    }
    const unsigned char* const last = end - 9; // room for a sign and eight bytes
    const unsigned char* p = start;
    while (p < last && IsSkipped(*p)) {
        ++p;
    }
    const bool negative = *p == '-';
    p += negative || *p == '+' ? 1 : 0;
    const uint64_t bytes = EightBytes(p);
    const std::size_t run = DigitRunLength(bytes);
    if (run == 0 || run == 8 || p[run] == 0 || ContinuesNumber(p[run])) {
        return false;
    }
    const auto whole = static_cast<double>(DigitRunValue(bytes, run));
    p += run;
    if (*p == ' ' || *p == ',') {
        while (p < end && (IsSkipped(*p) || *p == ';')) {
            ++p;
        }
        if (p == end || *p == 0) {
            return false;
        }
    }
    input.Take(static_cast<std::size_t>(p - start));
    value = negative ? -whole : whole;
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
