// One font-height change in the format toolbar on 10000 selected single-line markings of a plotter
// project (100 segments of 100 tags), measured by the built plotter library: the box's handler, its
// line-distance chain, the undo step and the fit test of every marking. Aim: under a second.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchProjects.h"
#include "data/DataState.h"
#include "mainwindow/FormatToolbar.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "tests/mainwindow/MarkingSelection.h"
#include "tests/mainwindow/QuietWindows.h"
#include "view/Highlighting.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

namespace {

// Selects 10,000 markings in a plotter project and times the font height handler of the format
// toolbar on them. The project, the font and the undo state are set up before the window is made,
// and the toolbar is then given its sizes, limits and list entries by hand. After the loop the
// last marking shows whether the change went through the whole selection.
constexpr int kSegments = 100;
constexpr int kTags = 100;

void AddSelectedProject() {
    BasePlateRecord plate;
    plate.BasePlateName = "Plate";
    for (int s = 0; s < kSegments; ++s) {
        SegmentRecord segment;
        segment.ElementName = "Element";
        segment.Selected = FlagTrue;
        LabelRecord label = Bench::MarkingLabel("KT 10x5", "Tag");
        for (int t = 0; t < kTags; ++t) {
            // Tags lie edge to edge, 10000 apart and 10000 wide, so tag 99 starts at 990000. Each
            // segment repeats the same positions.
            MarkingRecord marking = Bench::FilledMarkingOver(Bench::TagAt(t * 10000, 0, 10000, 5000));
            marking.Selected = FlagTrue;
            // Only the first of the five lines has text, such as X3-17 for tag 17 of segment 3.
            marking.Lines = {"X" + std::to_string(s) + "-" + std::to_string(t), "", "", "", ""};
            label.Markings.push_back(marking);
        }
        segment.Labels.push_back(label);
        plate.Segments.push_back(segment);
    }
    Bench::UseOnlyPlate("Plotter A3", "/tmp/Tags.mpr", plate);
    DeviceState.CurrentDeviceType = "Plotter A3";
    HighlightAllPlates = FlagFalse;
    SelectLabelMarkings("KT 10x5", 0, kTags - 1);
    // Must agree with the Selected flags set above: 100 * 100 = 10,000.
    SelectedTagCount = kSegments * kTags;
}

void BM_FontHeightChange(benchmark::State& state) {
    Bench::WidgetApplication();
    AddSelectedProject();
    if (!Bench::UsePlotterFont()) {
        state.SkipWithError("the catalogue lacks the font");
        return;
    }
    UndoRedo::InitUndo();
    InstallWindows(std::make_shared<QuietWindows>());
    frmQuillenstrand window;
    MainWindow::FormatToolbar& bar = window.FormatBar();
    bar.currentMarkingWidth = 10000;
    bar.currentMarkingHeight = 5000;
    bar.fontLimits = {50, 50, 50, 50};
    bar.eventsEnabled = true;
    QComboBox& height = *bar.Box("cmbFontHeight");
    height.clear();
    // Filling the emptied box selects its first entry, 2.5, which matches the starting index of 0.
    height.addItems({"2.5", "3.0"});
    int index = 0;
    for (auto _ : state) {
        // Switches between the two entries, starting with 3.0, so every iteration chooses a height
        // other than the one before.
        index = 1 - index;
        height.setCurrentIndex(index);
        bar.FontHeightClick();
    }
    const MarkingRecord& last = Projects[0].BasePlates[0].Segments.back().Labels[0].Markings.back();
    // Heights are stored in tenths: 3.0 becomes 30 and 2.5 becomes 25. The index still holds the
    // last choice, so the test works for odd and even iteration counts.
    if (last.Format.FontHeight != (index == 1 ? 30 : 25))
        state.SkipWithError("the change did not reach the last marking");
    // Makes the library report a rate per marking: each iteration counts as 10,000 items.
    state.SetItemsProcessed(state.iterations() * kSegments * kTags);
    conDatabase.Close();
}
BENCHMARK(BM_FontHeightChange)->Unit(benchmark::kMillisecond);

} // namespace
