#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The number scanner's reading of whole digits eight bytes at a time, straight from the bytes a
// file input holds ahead.

namespace HpglReader::DigitRuns {

inline constexpr uint64_t Ones = 0x0101010101010101;

// What separates numbers, and may lead one.
inline bool IsSkipped(int c) {
    return c == ' ' || c == ',' || c == '\n' || c == '\r';
}

inline bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// A character after whole digits that the number takes further: its fraction, or a line end read
// over.
inline bool ContinuesNumber(int c) {
    return c == '.' || c == '\n' || c == '\r';
}

// The eight bytes at p, the first in the lowest byte.
inline uint64_t EightBytes(const unsigned char* p) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) {
        bytes = __builtin_bswap64(bytes);
    }
    return bytes;
}

// How many of the eight bytes, from the first, are decimal digits.
inline std::size_t DigitRunLength(uint64_t bytes) {
    const uint64_t low = bytes & (0x7F * Ones);
    const uint64_t fromZero = low + 0x50 * Ones; // high bit set from '0' (0x30) on
    const uint64_t pastNine = low + 0x46 * Ones; // high bit set from ':' (0x3A) on
    const uint64_t digits = fromZero & ~pastNine & ~bytes & (0x80 * Ones);
    return static_cast<std::size_t>(std::countr_zero(~digits & (0x80 * Ones)) / 8);
}

// The value of the first run (1..7) digits of the bytes: the digits moved to the high bytes, most
// significant first, then combined in pairs.
inline uint64_t DigitRunValue(uint64_t bytes, std::size_t run) {
    uint64_t value = ((bytes & (0x0F * Ones)) << (8 * (8 - run)));
    value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FF;
    value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFF;
    return (value * 10000 + (value >> 32)) & 0xFFFFFFFF;
}

} // namespace HpglReader::DigitRuns
