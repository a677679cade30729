#pragma once

#include <cstdint>

// The HP-GL character sets of labels mapped to font codes of the plotter fonts.

namespace HpglReader {

inline constexpr uint8_t Unmapped = 0xFF;

// True for the sets CS and CA accept: 0-4, 6, 7, 9 and 30-39.
bool IsKnownCharacterSet(int set);

// The font code of character k in the given set; Unmapped for characters no table covers (below
// 32, from 128 on, and the national positions a set leaves empty).
uint8_t TranslateLabelChar(int k, int set);

} // namespace HpglReader
