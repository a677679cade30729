// HP-GL generation through the geometry engine into a memory sink: 10000 lines and 1000 circles
// per job. The device link (about 1 MB/s over USB) must stay the bottleneck.

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/GraphicsState.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PenLayer.h"
#include "plotlib/engine/Transform.h"

#include <benchmark/benchmark.h>

namespace {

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
        bytes += static_cast<int64_t>(sink.Data().size());
        benchmark::DoNotOptimize(sink.Data().data());
    }
    state.SetBytesProcessed(bytes);
    state.counters["job_bytes"] = static_cast<double>(sink.Data().size());
    OutputBuffer::SetOutputChannel(nullptr);
}

BENCHMARK(BM_HpglLinesAndCircles)->Unit(benchmark::kMillisecond);

} // namespace
