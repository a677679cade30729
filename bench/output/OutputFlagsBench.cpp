// The output flags that the output dialogs rebuild after every option click: component and outline
// flags over a base plate of 30000 tags (three segments of 10000 tags with a marking, a shape and a
// drilling each).

#include "model/OutputFlags.h"
#include "model/ProjectState.h"

#include <benchmark/benchmark.h>

namespace {

// Measures how long the global output flag table takes to rebuild for one base plate. MakePlate
// builds the project, makes it the current one and only then calls SetupOutputFlags. The timed
// loop goes through the segments and rebuilds first the component and then the outline flags of
// each.
constexpr int SegmentCount = 3;
constexpr int TagsPerSegment = 10000;

void MakePlate() {
    ResetProjectState();
    ProjectRecord project;
    project.BasePlates.resize(1);
    for (int s = 0; s < SegmentCount; ++s) {
        SegmentRecord segment;
        segment.ElementName = "Bench";
        LabelRecord label;
        label.LabelType = "Tag";
        label.HasMarkings = label.HasShapes = label.HasDrillings = FlagTrue;
        for (int k = 0; k < TagsPerSegment; ++k) {
            TagPosition tag;
            // The two patterns overlap. Of tags 0 to 5, tag 0 is filled and selected, 2 and 4 are
            // only filled, 3 is only selected, 1 and 5 are neither.
            tag.Filled = ToFlag(k % 2 == 0);
            tag.Selected = ToFlag(k % 3 == 0);
            label.TagPositions.push_back(tag);
            MarkingRecord marking;
            marking.Filled = tag.Filled;
            marking.Selected = tag.Selected;
            label.Markings.push_back(marking);
            // One entry per tag in each list, so index k means the same tag in all of them.
            label.Shapes.push_back({});
            label.Drillings.push_back({});
        }
        segment.Labels.push_back(std::move(label));
        project.BasePlates[0].Segments.push_back(std::move(segment));
    }
    Projects.push_back(std::move(project));
    LastProject = 0;
    CurrentProject = 0;
    CurrentBasePlate = 0;
    OutputFlags::SetupOutputFlags();
}

void BM_ComponentAndOutlineFlags(benchmark::State& state) {
    MakePlate();
    bool allTags = false;
    for (auto _ : state) {
        for (int s = 0; s < SegmentCount; ++s) {
            OutputFlags::SetComponentFlags(s, allTags, true);
            OutputFlags::SetOutlineFlags(s, allTags, true, false, false, true);
        }
        // Alternates the all-tags choice, so the reported time is a mean over both settings.
        allTags = !allTags;
        benchmark::DoNotOptimize(OutputFlagTable.data());
    }
    state.SetItemsProcessed(state.iterations() * SegmentCount * TagsPerSegment);
}
BENCHMARK(BM_ComponentAndOutlineFlags)->Unit(benchmark::kMillisecond);

} // namespace
