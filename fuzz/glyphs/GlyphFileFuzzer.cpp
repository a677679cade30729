// Arbitrary bytes as per-glyph files of a font that keeps its glyphs in files: the first byte picks
// the format of the file of "A" (command-language program, HP-GL or stroke byte code) and of "B"
// (the next format); the rest is the file. A text of both, drawn and measured, reads them.

#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/GlyphFiles.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextMeasuring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr uint64_t kStatementBudget = 20000;
constexpr uint16_t kFormats = 3;

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// fonts/hp2.bin: a set-up program with a width table and no glyph table of its own (no IT), so that
// glyphs come from files beside it.
const std::filesystem::path& FontFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "nvfuzzglyphsXXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data());
        std::filesystem::create_directories(made / "fonts");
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
    OutputBuffer::SetOutputChannel(&sink);
    HpglWriter::ResetHpglOutput();
    HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
    Engine::Interpreter = Engine::InterpreterState{};
    Engine::Testing::LimitStatements(kStatementBudget);
    Engine::Testing::ForgetTextStyle();
    Engine::PlotterFonts::SetLibraryFolder(FontFolder());
    if (Engine::SetTextStyle(35, 100, 0, 0, "HP_2") == 0) {
        Engine::RunCommandProgram("P\rBX5Y5\rT/ABA\rE\r");
        HpglWriter::DisableHpglOutput();
        Engine::MeasureTextLength("AB");
        Engine::MeasureCharLength("BA");
        HpglWriter::EnableHpglOutput();
    }
    Geometry::FlushPendingDrawing();
    HpglWriter::TerminateHpglStatement();
    HpglWriter::EndHpglJob();
    OutputBuffer::SetOutputChannel(nullptr);
    return 0;
}
