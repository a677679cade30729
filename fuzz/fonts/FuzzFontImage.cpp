// Arbitrary bytes as a plotter-font memory image: the block chain is scanned and every table read
// with addresses taken from the bytes themselves; then the bytes are loaded as the font file of
// "HP_2" and a text is drawn with it, with the set-up, start-up and glyph programs they hold, and
// the bytes are drawn as a stroke byte-code and an HP-GL glyph.

#include "fuzz/support/FontJob.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/MemoryImage.h"
#include "plotlib/engine/StrokeGlyphs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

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

// A folder of this process whose fonts/hp2.bin holds the input.
const std::filesystem::path& FontFolder() {
    static const std::filesystem::path folder = FuzzSupport::MakeFontFolder("nvfuzzfont");
    return folder;
}

void DrawTextWith(const uint8_t* data, size_t size) {
    std::ofstream(FontFolder() / "fonts" / "hp2.bin", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    MemorySink sink;
    if (FuzzSupport::BeginFontJob(sink, FontFolder())) {
        Engine::RunCommandProgram("P\rBX5Y5\rT/AVa Hi\x13"
                                  "2\x14\x15"
                                  "c0100\rCT07\rT/W\nx\rE\r");
    }
    // The same bytes as glyphs of the other two formats.
    Engine::RenderStrokeGlyph(data, size);
    HpglReader::RenderHpglGlyph(reinterpret_cast<const char*>(data), size);
    FuzzSupport::EndFontJob();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DrawTextWith(data, size);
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
