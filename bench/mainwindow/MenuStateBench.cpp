// One recomputation of the menu state (gather, compute, apply) on a project of 30000 markings, with
// the selection changing between calls so that every call applies changes to the window's actions.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchProjects.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "tests/mainwindow/QuietWindows.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSegments = 300;
constexpr int kMarkingsPerSegment = 100;

void AddLargeProject() {
    BasePlateRecord plate;
    plate.BasePlateName = "Plate";
    for (int s = 0; s < kSegments; ++s) {
        SegmentRecord segment;
        segment.ElementName = "Element";
        LabelRecord label = Bench::MarkingLabel("Label", "Tag");
        label.Markings.resize(kMarkingsPerSegment);
        label.TagPositions.resize(kMarkingsPerSegment);
        segment.Labels.push_back(std::move(label));
        plate.Segments.push_back(std::move(segment));
    }
    Bench::UseOnlyPlate("Printer A4", "/tmp/Large.mpr", std::move(plate));
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    DeviceState.CurrentDeviceType = "Printer A4";
}

void BM_EnableMenuItems(benchmark::State& state) {
    Bench::WidgetApplication();
    InstallWindows(std::make_shared<QuietWindows>());
    frmQuillenstrand window;
    AddLargeProject();
    int32_t toggle = 0;
    for (auto _ : state) {
        SelectedTagCount = toggle;
        SelectedSegmentCount = toggle;
        toggle = 1 - toggle;
        window.EnableMenuItems();
    }
}
BENCHMARK(BM_EnableMenuItems)->Unit(benchmark::kMicrosecond);

} // namespace
