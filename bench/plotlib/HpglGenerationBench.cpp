// HP-GL generation into a memory sink: 10000 lines and 1000 circles per job, once through the
// geometry engine directly and once as the drawing exports produce it, one command-language program
// per line or circle run by the interpreter. The device link (about 1 MB/s over USB) must stay the
// bottleneck.

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/GraphicsState.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PenLayer.h"
#include "plotlib/engine/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both benchmarks generate HP-GL through the same engine, whose state is global: StartEngine
// resets it once, connects the sink as output channel and builds the transforms at scale 1.
// DrawJob then calls the geometry and arc functions itself, while RunExportJob feeds prepared
// command programs to the interpreter. Either way pending drawing is flushed and the open
// statement ended before the job is closed. The sink is emptied before each job, so its size
// afterwards is that of one job.
void StartEngine(MemorySink& sink) {
    Geometry::State() = PenState{};
    PenLayer::ResetPenLayer();
    Arcs::ResetArcs();
    Geometry::SelectDeviceType(0);
    Geometry::ResetGeometry();
    OutputBuffer::SetOutputChannel(&sink);
    HpglWriter::ResetHpglOutput();
    Transforms::BuildTransforms(GraphicsState{}, TextState{}, LineTypeState{}, 1.0);
}

void Move(double x, double y) {
    Geometry::MoveByUserVector({x, y}, &Transforms::Graphics());
}

void DrawJob() {
    HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
    Geometry::SetPenState(0);
    for (int i = 0; i < 10000; ++i) {
        // The divisors 11, 7, 29 and 37 share no factor, so the combinations of travel and line
        // take long to repeat. The line's x part runs from 12.5 down to -12.7, so lines go both
        // ways.
        Move(0.37 * (i % 11), 0.23 * (i % 7));
        Geometry::SetPenState(3);
        Move(12.5 - 0.9 * (i % 29), 7.25 - 0.4 * (i % 37));
        Geometry::SetPenState(0);
        if (i % 100 == 99) {
            Move(-40, -20);
        }
    }
    for (int i = 0; i < 1000; ++i) {
        Move(0.5, 0.25);
        Geometry::SetPenState(3);
        // The end equals the start, which makes a full circle, and the centre's distance is the
        // radius. It grows from 2.0 to 19.98 at i = 899 and starts again at 2.0 for i = 900.
        Arcs::SetArcCentre({2.0 + 0.02 * (i % 900), 0.0});
        Arcs::SetArcEnd({0.0, 0.0});
        Arcs::DrawArc(1, Transforms::Graphics());
        Geometry::SetPenState(0);
        if (i % 50 == 49) {
            Move(-25, -12.5);
        }
    }
    Geometry::FlushPendingDrawing();
    HpglWriter::TerminateHpglStatement();
    HpglWriter::EndHpglJob();
}

void BM_HpglLinesAndCircles(benchmark::State& state) {
    MemorySink sink;
    StartEngine(sink);
    int64_t bytes = 0;
    for (auto _ : state) {
        sink.Clear();
        DrawJob();
        // Summed over all passes for the throughput figure; the job_bytes counter below takes the
        // size of the last job alone.
        bytes += static_cast<int64_t>(sink.Data().size());
        benchmark::DoNotOptimize(sink.Data().data());
    }
    state.SetBytesProcessed(bytes);
    state.counters["job_bytes"] = static_cast<double>(sink.Data().size());
    // The sink is a local object, so the output layer must let go of it before the function
    // returns.
    OutputBuffer::SetOutputChannel(nullptr);
}

BENCHMARK(BM_HpglLinesAndCircles)->Unit(benchmark::kMillisecond);

// Circle programs use three values and line programs four; snprintf ignores arguments that the
// format does not use. A text of 160 characters or more would be cut off.
std::string Formatted(const char* format, double a, double b, double c = 0.0, double d = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

// The programs of the line and circle exports, in millimetres with three decimals.
std::vector<std::string> ExportPrograms() {
    std::vector<std::string> programs;
    for (int i = 0; i < 10000; ++i) {
        const double x = 0.37 * (i % 11) + (i % 100);
        const double y = 0.23 * (i % 7) + (i % 53);
        // The end point is the start plus the same offsets that DrawJob uses. Program 0 goes from
        // X0.000 Y0.000 to X12.500 Y7.250.
        programs.push_back(Formatted("P\rBX%1.3fY%1.3f\rP3\rBX%1.3fY%1.3f\rP\rE\r", x, y,
                                     x + 12.5 - 0.9 * (i % 29), y + 7.25 - 0.4 * (i % 37)));
    }
    for (int i = 0; i < 1000; ++i) {
        const double r = 2.0 + 0.02 * (i % 900);
        programs.push_back(
            Formatted("P\rBX%1.3fY%1.3f\rP3\rCCY%1.3f\rCR\rP\rE\r", 0.5 * (i % 50), 0.25 * (i % 40), r));
    }
    return programs;
}

void RunExportJob(const std::vector<std::string>& programs) {
    HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
    for (const std::string& program : programs) {
        Engine::RunCommandProgram(program.c_str());
        // Flushed after each program rather than once per job, so every line or circle is written
        // out by itself.
        Geometry::FlushPendingDrawing();
        HpglWriter::TerminateHpglStatement();
    }
    HpglWriter::EndHpglJob();
}

void BM_HpglThroughInterpreter(benchmark::State& state) {
    MemorySink sink;
    StartEngine(sink);
    Engine::ResetInterpreter();
    Engine::SetEngineDeviceType(0);
    // Built before the loop, so formatting the texts is not measured, only running them.
    const std::vector<std::string> programs = ExportPrograms();
    int64_t bytes = 0;
    for (auto _ : state) {
        sink.Clear();
        RunExportJob(programs);
        bytes += static_cast<int64_t>(sink.Data().size());
        benchmark::DoNotOptimize(sink.Data().data());
    }
    state.SetBytesProcessed(bytes);
    state.counters["job_bytes"] = static_cast<double>(sink.Data().size());
    OutputBuffer::SetOutputChannel(nullptr);
}

BENCHMARK(BM_HpglThroughInterpreter)->Unit(benchmark::kMillisecond);

} // namespace
