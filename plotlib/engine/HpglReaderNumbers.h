#pragma once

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

// Skips leading separators and reads one number into value.
NumberResult ReadHpglNumber(Input& input, double& value);

// Reads numbers until none follows; the first `room` are stored. Returns how many were read, or -1
// when the input ended inside one.
int ReadHpglNumbers(Input& input, double* values, int room);

} // namespace HpglReader
