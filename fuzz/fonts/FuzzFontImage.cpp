// Arbitrary bytes as a plotter-font memory image: the block chain is scanned and every table read
// with addresses taken from the bytes themselves.

#include "plotlib/engine/MemoryImage.h"

#include <array>
#include <cstddef>
#include <cstdint>

using namespace Engine;
using namespace Engine::MemoryImage;

namespace {

uint32_t AddressAt(Image image, size_t at) {
    if (!RegionInside(image, at, 4)) {
        return 0;
    }
    return static_cast<uint32_t>(image[at] | image[at + 1] << 8 | image[at + 2] << 16 | image[at + 3] << 24) %
           (kCapacity + 16);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Image image(data, size > kCapacity ? kCapacity : size);
    MemoryDirectory directory{};
    ScanBlockChain(image, directory);

    const uint32_t offsets = AddressAt(image, 0);
    const uint32_t high = AddressAt(image, 4);
    const uint32_t section = AddressAt(image, 8);
    const uint32_t table = AddressAt(image, 12);
    std::array<int32_t, kSingleByteCodes> widths{};
    double average = 0;
    ReadCharacterWidths(image, table, widths, average);
    for (uint16_t code = 0; code < kSingleByteCodes; ++code) {
        GlyphLocation glyph{};
        if (FindGlyphInImage(image, section, offsets, high, code, glyph) == 0 &&
            image[glyph.program] == 0xFF) {
            return 0;
        }
        WidthEntry entry{};
        ReadWidthEntry(image, table, code, entry);
        KerningClasses classes{};
        uint8_t kern = 0;
        ReadKerningClasses(image, table, code, classes);
        ReadClassKerning(image, table, classes.asLeader, classes.asFollower, kern);
        int16_t value = 0;
        FindKerningPair(image, offsets, static_cast<uint8_t>(code), 'A', value);
    }
    return 0;
}
