// Arbitrary bytes as per-glyph files of a font that keeps its glyphs in files: the first byte picks
// the format of the file of "A" (command-language program, HP-GL or stroke byte code) and of "B"
// (the next format); the rest is the file. A text of both, drawn and measured, reads them.
// The seeds draw a few glyphs each: a glyph whose label draws many glyphs that draw it again runs for
// seconds until the engine's bound of glyphs inside a glyph stops it; the engine's tests hold that
// bound, and such seeds would keep the target at a few inputs a second.

#include "fuzz/support/FontJob.h"
#include "plotlib/engine/GlyphFiles.h"
#include "plotlib/engine/TextMeasuring.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr uint16_t kFormats = 3;

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// fonts/hp2.bin: a set-up program with a width table and no glyph table of its own (no IT), so that
// glyphs come from files beside it.
const std::filesystem::path& FontFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = FuzzSupport::MakeFontFolder("nvfuzzglyphs");
        std::string image(0x0B00, '\0');
        const std::string setUp = "NC0 00F0TEST       \rIR0700\rIW0100,1000\rE\r";
        image.replace(0, setUp.size(), setUp);
        Write(made / "fonts" / "hp2.bin", image);
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::filesystem::path fonts = FontFolder() / "fonts";
    const std::string glyph(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (uint16_t format = 0; format < kFormats; ++format) {
        std::filesystem::remove(fonts / Engine::GlyphFileName('A', format));
        std::filesystem::remove(fonts / Engine::GlyphFileName('B', format));
    }
    const auto format = static_cast<uint16_t>(data[0] % kFormats);
    Write(fonts / Engine::GlyphFileName('A', format), glyph);
    Write(fonts / Engine::GlyphFileName('B', static_cast<uint16_t>((format + 1) % kFormats)), glyph);

    MemorySink sink;
    if (FuzzSupport::BeginFontJob(sink, FontFolder())) {
        Engine::RunCommandProgram("P\rBX5Y5\rT/ABA\rE\r");
        HpglWriter::DisableHpglOutput();
        Engine::MeasureTextLength("AB");
        Engine::MeasureCharLength("BA");
        HpglWriter::EnableHpglOutput();
    }
    FuzzSupport::EndFontJob();
    return 0;
}
