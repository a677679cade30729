#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Whole numbers in decimal, as std::to_chars writes them, for the HP-GL writer's coordinates.

namespace DecimalText {

// Bytes AppendNumber may overwrite past the end it returns.
inline constexpr std::size_t Overrun = 7;
// The longest number it writes, "-2147483648".
inline constexpr std::size_t LongestNumber = 11;

inline constexpr std::array<uint32_t, 10> DigitCountLimits = {
    0, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

inline constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

inline constexpr uint32_t SmallNumberCount = 1000;

// The digits of 0..999 as the bytes of a word, the first in the lowest byte, and their count in
// the highest.
inline constexpr std::array<uint32_t, SmallNumberCount> SmallNumbers = [] {
    std::array<uint32_t, SmallNumberCount> words{};
    for (uint32_t u = 0; u < SmallNumberCount; ++u) {
        const uint32_t count = u >= 100 ? 3 : (u >= 10 ? 2 : 1);
        uint32_t word = count << 24;
        for (uint32_t i = 0, rest = u; i < count; ++i, rest /= 10) {
            word |= (uint32_t{'0'} + rest % 10) << (8 * (count - 1 - i));
        }
        words[u] = word;
    }
    return words;
}();

// The eight decimal digits of u (below 10^8), zero-padded, as the bytes of a word: the first digit
// in the lowest byte. Split without a division or a load: into two halves of four digits in the
// word's two 32-bit lanes, each into two of two digits in 16-bit lanes, each into two digits in
// bytes; q * 10486 >> 20 is q / 100 below 10^4, and q * 103 >> 10 is q / 10 below 100.
[[gnu::always_inline]] inline uint64_t EightDigits(uint32_t u) {
    const uint64_t fours = uint64_t{u / 10000} | uint64_t{u % 10000} << 32;
    const uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007F;
    const uint64_t twos = hundreds | (fours - 100 * hundreds) << 16;
    const uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000F;
    const uint64_t ones = tens | (twos - 10 * tens) << 8;
    return ones + 0x3030303030303030;
}

// v in decimal, as std::to_chars writes it. Below 10^3 and 10^8 the digits are made as one
// word and stored at once, so up to seven bytes past the end may be overwritten (the writer formats
// into a buffer with room for that, Overrun); beyond them the digit count comes from the bit width rather
// than from a comparison per digit. Returns the end.
[[gnu::always_inline]] inline char* AppendNumber(char* out, int32_t v) {
    // The sign without a branch, which a drawing's steps, going either way at random, would
    // mispredict half the time: all ones below 0, else none.
    const uint32_t negative = static_cast<uint32_t>(v >> 31);
    *out = '-';
    out += negative & 1u;
    uint32_t u = (static_cast<uint32_t>(v) ^ negative) - negative;
    if constexpr (std::endian::native == std::endian::little) {
        // Nearly every step of a drawing: up to three digits and their count, from one word. The
        // longer numbers of a drawing vary in length at random: they take no branch on it.
        if (u < SmallNumberCount) {
            const uint32_t word = SmallNumbers[u];
            std::memcpy(out, &word, sizeof word);
            return out + (word >> 24);
        }
    }
    // floor(log10) of the bit width's power of two, then one more where u reaches the next power.
    const auto guess = static_cast<std::size_t>((std::bit_width(u | 1u) * 1233) >> 12);
    const std::size_t digits = guess + (u >= DigitCountLimits[guess] ? 1 : 0);
    if (std::endian::native == std::endian::little && digits <= 8) {
        const uint64_t word = EightDigits(u) >> (8 * (8 - digits));
        std::memcpy(out, &word, sizeof word);
        return out + digits;
    }
    char* const end = out + digits;
    char* at = end;
    while (u >= 100) {
        const std::size_t pair = 2 * (u % 100);
        u /= 100;
        *--at = DigitPairs[pair + 1];
        *--at = DigitPairs[pair];
    }
    if (u >= 10) {
        *--at = DigitPairs[2 * u + 1];
        *--at = DigitPairs[2 * u];
    } else {
        *--at = static_cast<char>('0' + u);
    }
    return end;
}

} // namespace DecimalText
