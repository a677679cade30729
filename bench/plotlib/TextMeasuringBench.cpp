// Measuring 10-character texts the way the text-length export does: style, output gate closed, text
// program, measurement, gate open. Once with plain letters and once with umlauts, whose glyphs come
// from another font file (a CT piece per umlaut, and the catalogue font loaded again afterwards);
// the font files come from the font cache and the glyphs' travel from the measuring memo after the
// first text. Aim: at least 50000 texts per second, and umlauts no slower than plain letters by more
// than a third.

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PenLayer.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextMeasuring.h"
#include "plotlib/engine/TextPrograms.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int32_t TextProgramSize = 17408;

void MeasureTexts(benchmark::State& state, const char* font, const char* text) {
    MemorySink sink;
    Geometry::State() = PenState{};
    PenLayer::ResetPenLayer();
    Arcs::ResetArcs();
    Geometry::ResetGeometry();
    OutputBuffer::SetOutputChannel(&sink);
    HpglWriter::ResetHpglOutput();
    Engine::PlotterFonts::SetLibraryFolder(NORVANE_BIN_DIR);
    Engine::Testing::ForgetTextStyle();
    int32_t length = 0;
    for (auto _ : state) {
        if (Engine::SetTextStyle(35, 100, 0, 0, font) != 0) {
            state.SkipWithError("the built plotter fonts are missing (build the norvane_fonts target)");
            break;
        }
        HpglWriter::DisableHpglOutput();
        std::string program;
        Engine::BuildTextProgram(text, program, TextProgramSize);
        length = Engine::MeasureTextLength(program.c_str());
        HpglWriter::EnableHpglOutput();
        benchmark::DoNotOptimize(length);
    }
    OutputBuffer::SetOutputChannel(nullptr);
    state.SetItemsProcessed(state.iterations());
    state.counters["length_um"] = length;
}

BENCHMARK_CAPTURE(MeasureTexts, plain_letters, "ISO_3098", "Terminal12");
// "Kälteölüße", Windows-1252.
BENCHMARK_CAPTURE(MeasureTexts, umlauts, "ISO_3098",
                  "K\xe4"
                  "lte\xf6l\xfc\xdf"
                  "e");

} // namespace
