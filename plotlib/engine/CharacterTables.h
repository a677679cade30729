#pragma once

#include "plotlib/engine/CharacterTableMemory.h"
#include "plotlib/engine/GlyphFiles.h"
#include "plotlib/engine/MemoryDirectory.h"
#include "plotlib/engine/ReaderContext.h"

#include "plotlib/engine/MemoryImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace Engine {

// The memory image seen as the plotter's cassette: the directory of its blocks, the current character
// table with its widths, the glyph lookup (in the image or in per-glyph files) and the program files
// that J loads. Addresses are offsets into the loaded image and are checked against the bytes loaded
// now, so a reload under a running program never lets a read leave them.

namespace CharacterTables {

constexpr int kProgramSlots = 36;
constexpr uint16_t kLayerParameter = 191;
constexpr uint16_t kDefaultAdvanceDivisor = 500;
constexpr uint16_t kWidthDivisorWhenZero = 100;
constexpr double kTableScale = 0.1;

using CharacterWidthArray = std::array<int32_t, MemoryImage::kSingleByteCodes>;

// The kerning parameters of the glyph drawing: reset with every character table, set by KP.
struct KerningParameters {
    uint16_t Divisor; // of kerning values: 32 for class kerning, 1000 after KP
};
constexpr uint16_t kClassKerningDivisor = 32;
constexpr uint16_t kPairKerningDivisor = 1000;

CharacterTableMemory& Memory();
MemoryDirectory& Directory();
KerningParameters& Kerning();
// One width per code of the current table, in 1/AdvanceDivisor glyph units.
std::span<const int32_t> CharacterWidths();
// The width-table entry (left, width, right) of a code of the current table: false without a width
// table, for a code beyond the table (a shaped glyph number), outside the image, or for a character
// the table marks missing.
bool ReadTableWidthEntry(uint16_t code, MemoryImage::WidthEntry& entry);

// Start of the loaded image as program text (the loaded bytes, then NULs to its end).
const char* ImageText();
const unsigned char* ImageBase();
// True when [address, address + length) lies in the bytes loaded now.
bool Inside(uint64_t address, uint64_t length);
// The offset of a pointer into the image text, or nothing when it does not point there.
bool OffsetOf(const char* text, uint32_t& offset);

// The current table with the directory it came from, to be put back when a font switch fails.
struct SavedTable {
    CharacterTableMemory memory;
    MemoryDirectory directory;
    KerningParameters kerning;
    std::shared_ptr<const CharacterWidthArray> widths;
    uint32_t programSourceKind;
};
SavedTable SaveTable();
void RestoreTable(const SavedTable& saved);

// Follows the block chain from block 0 and runs each block's program in context 10.
uint16_t ScanDirectory();
// Makes character table n (1-based) current: its set-up program runs in context 6.
uint16_t LoadCharacterTable(uint16_t n);
void ComputeCharacterWidths();
// Sum of the X moves of the glyph's S statements, glyph units; 0 for a missing glyph.
double GlyphAdvance(uint8_t code);
// 1-based record number of a block of that name, or -1.
int FindBlockByName(std::string_view name);

// ResetInterpreter after the defaults: the directory scan (0x112 when it fails), character table 1
// (-1 when it fails) and the start-up program of block record 0, whose message is the result.
int16_t StartMemoryImage();

struct GlyphProgram {
    const char* program = nullptr;
    uint32_t base = 0; // section the program's addresses are relative to
    uint16_t format = 0;
    size_t length = 0; // bytes of a glyph file (its two closing NULs not counted)
};

// The program of a glyph: in memory source kind through the offset tables, in file kind from its
// glyph file, which is read into file (the caller's buffer, kept until the glyph has been drawn).
// 0, 0x10D (memory kind without an offset table), -2 or -3.
int16_t FindGlyphProgram(uint16_t code, uint32_t offsetTable, uint32_t highTable, GlyphFile& file,
                         GlyphProgram& glyph);

// The program file name into slot (the call depth); null for a slot above 35 or a missing, empty,
// unreadable or unsafe name, leaving the slot unchanged.
const char* LoadProgramFile(int slot, std::string_view name);
void FreeProgramSlots(int from);
// Frees every program slot; only when no program runs.
void ReleaseGlyphProgram();

} // namespace CharacterTables

} // namespace Engine
