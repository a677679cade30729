#pragma once
// The plotter character table: the byte of the library's own plotter code page for each 16-bit
// character above the ASCII range that the plotter fonts can draw.

#include <array>
#include <cstdint>
#include <optional>

struct PlotterCharPair {
    char16_t Character;
    uint8_t PlotterByte;
};

inline constexpr std::size_t PlotterCharPairCount = 81;
// Units below this keep their value; the table is not searched for them.
inline constexpr char16_t FirstTableCharacter = 127;

const std::array<PlotterCharPair, PlotterCharPairCount>& PlotterCharTable();

// The plotter byte of a character: its own value below FirstTableCharacter, else the table's byte;
// nullopt when the table has none.
std::optional<uint8_t> PlotterByteOf(char16_t character);
