#pragma once

#include "plotlib/engine/MemoryDirectory.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Engine {

// Bounded reads of a plotter-font memory image: blocks of 16384 bytes, each opened by an NC header,
// chained by the header's link digit; tables and glyph programs addressed by offsets into the image.
// Every address is checked together with the size of what it addresses against the bytes loaded.

namespace MemoryImage {

using Image = std::span<const uint8_t>;

constexpr uint32_t kBlockSize = 16384;
constexpr uint32_t kSectionSize = 65536;
constexpr uint32_t kCapacity = 262144;
constexpr uint16_t kCharacterTableBlock = 0;
constexpr uint16_t kDataBlock = 10;

// Message codes of the reads.
constexpr uint16_t kSyntaxError = 0x102;
constexpr uint16_t kBadParameter = 0x103;
constexpr uint16_t kNoMemoryBlock = 0x109;
constexpr uint16_t kNoOffsetTable = 0x10D;
constexpr int16_t kGlyphMissing = -3;

// Sizes of what the addresses of a character table point at.
constexpr uint32_t kWidthEntryBytes = 6; // left, width, right: signed 16-bit, low byte first
constexpr uint32_t kSingleByteCodes = 256;
constexpr uint32_t kTwoByteCodes = 4096;
constexpr uint32_t kKerningClassBytes = 192;
constexpr uint32_t kKerningMatrixBytes = 128;
constexpr uint32_t kKerningPairBytes = 4;
constexpr int16_t kMissingWidth = -32767;

constexpr uint32_t WidthTableBytes(uint32_t codes) {
    return codes * kWidthEntryBytes;
}

// True when [address, address + length) lies inside the loaded bytes.
bool RegionInside(Image image, uint64_t address, uint64_t length);

struct BlockHeader {
    uint16_t next; // block number the chain goes on with; 0 ends it
    uint16_t type; // kCharacterTableBlock or kDataBlock
    char letter;
    char further;
    char name[kBlockNameLength + 1];
    uint32_t nameOffset;
    uint32_t end; // offset just past the header statement's CR
};

// The NC header at the start of a block: 0, kNoMemoryBlock when the block lies past the loaded bytes or
// does not begin with NC, kSyntaxError or kBadParameter for a malformed header.
uint16_t ReadBlockHeader(Image image, uint16_t block, BlockHeader& header);
// The fields of an NC header from at (just past the "NC") on: the one reader of the header, for the
// chain scan and for the NC statement. Offsets in header count from the start of image.
uint16_t ParseBlockHeader(Image image, uint32_t at, BlockHeader& header);

// Called for each recorded block (to run its program); a non-zero message ends the scan with it.
using BlockVisitor = std::function<uint16_t(BlockRecord&)>;

// Follows the chain from block 0 and records each block; stops at link 0 or at a block already
// recorded. A failure leaves the records made so far.
uint16_t ScanBlockChain(Image image, MemoryDirectory& directory, const BlockVisitor& visit = {});

struct GlyphLocation {
    uint32_t program; // offset of the glyph's program
    uint32_t base;    // offset of the section the program belongs to
    uint16_t format;  // always 0: command-language program
};

// The glyph of a code through an offset table (big-endian 16-bit entries) and an optional high-part
// table (one byte per code: the 64-kilobyte section of the glyph). 0, kNoOffsetTable without an offset
// table, kGlyphMissing for an entry, offset or program outside the image and for an offset of 0.
int16_t FindGlyphInImage(Image image, uint32_t sectionStart, uint32_t offsetTable, uint32_t highTable,
                         uint16_t code, GlyphLocation& glyph);

struct WidthEntry {
    int16_t left;
    int16_t width; // kMissingWidth for a character the table does not have
    int16_t right;
};

// One entry of a width table; false when it lies outside the image.
bool ReadWidthEntry(Image image, uint32_t widthTable, uint16_t code, WidthEntry& entry);

// Fills widths (one per code) with left + width + right from a width table of widths.size() codes;
// missing characters get 0 and stay out of the average. kBadParameter when the table is not wholly
// inside the image.
uint16_t ReadCharacterWidths(Image image, uint32_t widthTable, std::span<int32_t> widths, double& average);

// The kerning value of the pair list at pairList for (left, right); false when there is none. The list
// ends with an entry whose right code is 0, or where the loaded bytes end.
bool FindKerningPair(Image image, uint32_t pairList, uint8_t left, uint8_t right, int16_t& value);

// A pair list read whole, for many lookups: it finds what FindKerningPair finds in the list.
struct KerningPairs {
    std::vector<uint16_t> keys; // left << 8 | right, ascending
    std::vector<int16_t> values;
    bool Find(uint8_t left, uint8_t right, int16_t& value) const;
};
KerningPairs ReadKerningPairs(Image image, uint32_t pairList);

struct KerningClasses {
    uint8_t asFollower; // class of the code when it follows another glyph
    uint8_t asLeader;   // class of the code when another glyph follows it
};

// Classes of a code from a class table (codes of 192 and above have class 0); false when the table
// with its matrix is not wholly inside the image.
bool ReadKerningClasses(Image image, uint32_t classTable, uint16_t code, KerningClasses& classes);

// The 4-bit matrix value for (class of the last glyph, class of the current glyph); false when the table
// with its matrix is not wholly inside the image.
bool ReadClassKerning(Image image, uint32_t classTable, uint8_t lastClass, uint8_t currentClass,
                      uint8_t& value);

} // namespace MemoryImage

} // namespace Engine
