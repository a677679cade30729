#pragma once

#include <cstdint>

namespace Engine {

// The record of the current character table. Addresses are byte offsets into the loaded memory image;
// 0 means none.

struct CharacterTableMemory {
    double ScaleX;
    double ScaleY;
    double BlankAdvance;
    double AverageWidth;
    uint32_t ImageStart;
    uint32_t SectionStart;
    uint32_t OffsetTable;
    uint32_t HighTable;
    uint32_t TextAddress1;
    uint32_t TextAddress2;
    uint32_t UAddress;
    uint32_t WidthTable;
    uint16_t AdvanceDivisor;
    uint32_t KAddress;
    uint16_t CValue;
    uint16_t BlockBits;
    uint16_t CurrentTable;
    uint16_t LayerParameter;
};

} // namespace Engine
