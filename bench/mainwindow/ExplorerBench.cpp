// Rebuilding the project tree of one project of 100 base plates with 20 segments each, every second
// one holding an element and every seventh of those not fitting: what each undo and redo step costs.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchProjects.h"
#include "mainwindow/Explorer.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBasePlates = 100;
constexpr int kSegments = 20;

void AddLargeProject() {
    ProjectRecord project;
    project.FileName = "/tmp/Large.mpr";
    project.DeviceType = "Plotter A3";
    for (int b = 0; b < kBasePlates; ++b) {
        BasePlateRecord plate;
        plate.BasePlateName = "Plate";
        plate.Caption = "Base plate " + std::to_string(b + 1);
        for (int s = 0; s < kSegments; ++s) {
            SegmentRecord segment;
            if (s % 2 == 0) {
                segment.ElementName = "Element " + std::to_string(s);
                segment.ManufacturerName = "Maker";
                segment.Matching = ToFlag(s % 7 != 0);
            }
            plate.Segments.push_back(segment);
        }
        project.BasePlates.push_back(plate);
    }
    project.LastBasePlate = kBasePlates - 1;
    Bench::UseOnlyProject(project);
}

void BM_BuildTree(benchmark::State& state) {
    Bench::WidgetApplication();
    Others.Clear();
    Others.Add("devPlotterA3", "Plotter A3");
    AddLargeProject();
    QTreeWidget tree;
    Explorer::ProjectExplorer explorer(tree, [](bool) {});
    explorer.AddRootNode();
    explorer.BuildTree(false, true);
    for (auto _ : state)
        explorer.BuildTree(true, true);
    state.counters["nodes"] = static_cast<double>(kBasePlates * (kSegments + 1) + 1);
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

} // namespace
