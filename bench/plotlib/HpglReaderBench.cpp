// The HP-GL file reader on a 10 MB file of polylines (made here), plotted through the geometry
// engine and the writer into a channel that drops the output, against hp2xx converting the same
// file to HP-GL. Both are timed in the same iteration; the counters give the ratio (hp2xx's time
// over ours: at least 2 is the aim).

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/OutputChannel.h"
#include "plotlib/engine/PenLayer.h"

#include "tests/support/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t FileSize = 10 * 1024 * 1024;
constexpr int PointsPerPolyline = 24;

class DroppingChannel final : public OutputChannel {
public:
    int16_t StartJob(bool) override { return 0; }
    int16_t FinishJob() override { return 0; }
    bool Send(std::string_view text) override {
        bytes += text.size();
        return true;
    }
    size_t bytes = 0;
};

// Polylines of random short steps inside a 250 x 250 mm field, in plotter units.
std::string Polylines() {
    std::string text = "IN;SP1;";
    text.reserve(FileSize + 256);
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    while (text.size() < FileSize) {
        text += "PU" + std::to_string(next(10000)) + "," + std::to_string(next(10000)) + ";PD";
        for (int i = 0; i < PointsPerPolyline; ++i) {
            text += (i ? "," : "") + std::to_string(next(10000)) + "," + std::to_string(next(10000));
        }
        text += ";\n";
    }
    return text + "PU;SP0;";
}

const std::filesystem::path& TestFile() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / "norvane-bench-polylines.plt";
        std::ofstream(path, std::ios::binary) << Polylines();
        return path;
    }();
    return file;
}

double PlotWithReader(DroppingChannel& channel) {
    const auto start = std::chrono::steady_clock::now();
    Engine::Interpreter = Engine::InterpreterState{};
    Engine::ResetInterpreter();
    Geometry::State() = PenState{};
    PenLayer::ResetPenLayer();
    Arcs::ResetArcs();
    Geometry::SelectDeviceType(0);
    Geometry::ResetGeometry();
    OutputBuffer::SetOutputChannel(&channel);
    HpglWriter::ResetHpglOutput();
    HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
    HpglReader::PlotHpglFile(TestFile().c_str(), 1000, 0, 0, 0);
    Geometry::FlushPendingDrawing();
    HpglWriter::TerminateHpglStatement();
    HpglWriter::EndHpglJob();
    OutputBuffer::SetOutputChannel(nullptr);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HpglReaderPolylines(benchmark::State& state) {
    DroppingChannel channel;
    for (auto _ : state) {
        state.SetIterationTime(PlotWithReader(channel));
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * std::filesystem::file_size(TestFile())));
    state.counters["written_MB"] = static_cast<double>(channel.bytes) / state.iterations() / 1e6;
}
BENCHMARK(BM_HpglReaderPolylines)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HpglReaderAgainstHp2xx(benchmark::State& state) {
    const std::string hp2xx = TestSupport::FindProgram("hp2xx");
    if (hp2xx.empty()) {
        state.SkipWithError("hp2xx is not installed (Debian package hp2xx)");
        return;
    }
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "norvane-bench-hp2xx.hpgl";
    DroppingChannel channel;
    double ours = 0.0;
    double theirs = 0.0;
    for (auto _ : state) {
        const double reader = PlotWithReader(channel);
        const auto start = std::chrono::steady_clock::now();
        if (!TestSupport::RunProgram(hp2xx, {"-q", "-m", "hpgl", "-f", out.string(), TestFile().string()})) {
            state.SkipWithError("hp2xx failed");
            break;
        }
        const double converter =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ours += reader;
        theirs += converter;
        state.SetIterationTime(reader + converter);
    }
    std::filesystem::remove(out);
    state.counters["reader_ms"] = ours * 1e3 / state.iterations();
    state.counters["hp2xx_ms"] = theirs * 1e3 / state.iterations();
    state.counters["hp2xx_over_reader"] = ours > 0.0 ? theirs / ours : 0.0;
}
BENCHMARK(BM_HpglReaderAgainstHp2xx)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
