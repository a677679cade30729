#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// The directory of the memory image: one record per block that the chain of block headers visits.
// Addresses are byte offsets into the loaded image; 0 means none (offset 0 is the first block header).

constexpr uint32_t kMaxBlockRecords = 16;
constexpr uint32_t kBlockNameLength = 11;

struct BlockRecord {
    char BlockName[kBlockNameLength + 1];
    uint32_t NameText; // offset of the name in the image
    uint32_t Address2;
    uint32_t Address1;
    uint16_t State;
    uint16_t BlockNumber;
    uint16_t BlockType;
};

struct MemoryDirectory {
    uint16_t TableCount;
    uint16_t DataCount;
    uint16_t NamedCount;
    std::array<BlockRecord, kMaxBlockRecords> Records; // character-table blocks first, then data blocks
};

} // namespace Engine
