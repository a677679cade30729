// One key typed into a tag of an element of 30000 markings on a plotter project, measured by the
// built plotter library: the code-page conversion, the fit of the changed line, the element's tree
// node (red, so every fitting key looks at every marking of the element) and the menu state. The
// view's redraw is left out. Keys alternate between a character and Backspace. Aim: under 5 ms.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchProjects.h"
#include "data/DataState.h"
#include "mainwindow/Explorer.h"
#include "mainwindow/FormatToolbar.h"
#include "mainwindow/SurfaceTyping.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/mainwindow/MarkingSelection.h"
#include "tests/mainwindow/QuietWindows.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMarkings = 30000;

// The tree of the window; no redraw.
class TreeNeighbours : public ModelNeighbours::Services {
public:
    explicit TreeNeighbours(frmQuillenstrand& window) : window_(window) {}
    void UpdateElementNodes(int32_t project, int32_t basePlate, int32_t segment, bool fits) override {
        window_.ProjectTree().UpdateElementNodes(project, basePlate, segment, fits);
    }

private:
    frmQuillenstrand& window_;
};

// One element of kMarkings tags 10 mm wide; the last one's text does not fit, so the element is red.
void AddElementProject() {
    BasePlateRecord plate;
    plate.BasePlateName = "Plate";
    SegmentRecord segment;
    segment.ElementName = "Element";
    segment.Matching = FlagFalse;
    LabelRecord label = Bench::MarkingLabel("KT 10x5", "Tag");
    for (int t = 0; t < kMarkings; ++t) {
        const TagPosition tag = Bench::TagAt(t * 10000, 0, 10000, 5000);
        label.TagPositions.push_back(tag);
        MarkingRecord marking = Bench::FilledMarkingOver(tag);
        marking.Format = WorkingMarkingFormat;
        marking.Lines = {"X" + std::to_string(t), "", "", "", ""};
        label.Markings.push_back(marking);
    }
    label.Markings.back().Matching = FlagFalse;
    segment.Labels.push_back(label);
    plate.Segments.push_back(segment);
    Bench::UseOnlyPlate("Plotter A3", "/tmp/Typing.mpr", plate);
    SelectLabelMarkings("KT 10x5", 0, 0);
    CurrentTag = 0;
    CurrentLine = 0;
    DeviceState.CurrentDeviceType = "Plotter A3";
    SelectedTagCount = 1;
    Highlighting::SelectionEditable = true;
    Highlighting::AnchorSegment = 0;
    Highlighting::AnchorLabel = 0;
    Highlighting::AnchorMarking = 0;
}

void BM_TypeOneKey(benchmark::State& state) {
    Bench::WidgetApplication();
    if (!Bench::UsePlotterFont()) {
        state.SkipWithError("the catalogue lacks the font");
        return;
    }
    AddElementProject();
    Others.Add("devPlotterA3", "Plotter A3");
    InstallWindows(std::make_shared<QuietWindows>());
    frmQuillenstrand window;
    ModelNeighbours::Install(std::make_shared<TreeNeighbours>(window));
    window.ProjectTree().BuildTree(false, true);
    window.FormatBar().fontLimits = {50, 50, 50, 50};
    window.show();
    window.activateWindow();
    window.FocusDummy();
    QApplication::processEvents();
    MainWindow::SurfaceTypingState typing;
    bool character = true;
    for (auto _ : state) {
        MainWindow::SurfaceKeyPress(window, typing, character ? "A" : "\b");
        character = !character;
    }
    const MarkingRecord& typed = Projects[0].BasePlates[0].Segments[0].Labels[0].Markings[0];
    if (typed.Lines[0] != (character ? "X0" : "X0A") || typed.Matching == FlagFalse)
        state.SkipWithError("the keys did not reach the marking");
    ModelNeighbours::Install(nullptr);
    conDatabase.Close();
}
BENCHMARK(BM_TypeOneKey)->Unit(benchmark::kMicrosecond);

} // namespace
