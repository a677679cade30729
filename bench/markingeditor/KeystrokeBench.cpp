// One keystroke in the marking editor's fixed text of line 2 while line 1 holds a numbering series
// of 30000 texts, about half of which do not fit: the typed text checked, written into every row, the
// series checked again with the built plotter library and the grid's view told what changed and
// drawn. Aim: under 8 ms, within a frame at 120 Hz, on one core. The benchmark fails unless each key
// judged every series row and found as many fitting as a check of the whole series does: a run in
// which the first row failed (and the check took its short road) would flatter it.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchProjects.h"
#include "data/DataState.h"
#include "markingeditor/MarkingEditor.h"
#include "markingeditor/MarkingGridModel.h"
#include "model/DeviceTypes.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QTableView>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int32_t Rows = 30000;

std::string SeriesText(int32_t value) {
    return "T-" + std::to_string(value);
}

void KeystrokeInALargeSeries(benchmark::State& state) {
    Bench::WidgetApplication();
    for (const char* key : {"msg065", "msg066", "msg067", "msg070", "msg084", "msg085", "msgAscDescNoRoom"})
        MessageTexts.Add(key, key);
    Captions.Add("lblMillimeter", "mm");
    DeviceState.CurrentDeviceType = "Plotter A3";
    // The benchmark runs this function more than once; the catalogue opens once.
    static const bool fontFound = Bench::UsePlotterFont();
    if (!fontFound) {
        state.SkipWithError("the catalogue lacks the plotter font");
        return;
    }
    WorkingMarkingFormat.LineCount = 2;
    LineDistanceStep = 5;
    AscDescFactor = 1.5;
    Fonts::FixPlotterFont(WorkingMarkingFormat.FontName);
    // The room ends just short of the first five-digit text.
    const std::string widest = SeriesText(10000);
    const char* text = widest.c_str();
    const char* font = CurrentPlotterFont.c_str();
    const int32_t length = NVPlotLibrary::Plotter_Textlaenge(&text, &font, &WorkingMarkingFormat.FontHeight,
                                                             &WorkingMarkingFormat.FontWidth);
    if (length <= 0) {
        state.SkipWithError("the plotter library measured nothing");
        return;
    }

    MarkingEditorRules::MarkingEditor editor;
    editor.working.markingWidth = length - 1;
    editor.working.markingHeight = 9000;
    editor.working.fontLimits = {25, 25, 25, 25};
    editor.grid.gridColumns = 3;
    editor.series.rowCount = Rows;
    editor.series.seriesLine = 1;
    editor.grid.SetRows(Rows + 1);
    for (int32_t r = 1; r <= Rows; ++r)
        editor.grid.fgdPreview.SetCell(r, 1, SeriesText(r));
    editor.fits.CheckSeriesTexts(editor.Scope(), 1);
    // The work each key must do: every series row judged, a part of them fitting.
    const MarkingEditorRules::CheckTally full = editor.fits.lastCheck;
    if (full.rowsJudged != Rows || full.rowsFitting == 0 || full.rowsFitting == Rows) {
        state.SkipWithError("the series check did not judge rows that partly fit");
        return;
    }
    editor.eventsEnabled = true;

    QTableView view;
    MarkingGridModel model(editor.grid);
    view.setModel(&model);
    model.Sync();
    view.resize(600, 400);
    view.show();
    QApplication::processEvents();

    // Short texts that fit: the series line decides, and its full check runs at every key.
    char next = 'a';
    for (auto _ : state) {
        editor.SingleTextChanged(1, std::string("K") + next);
        next = next == 'z' ? 'a' : static_cast<char>(next + 1);
        model.Sync();
        view.viewport()->repaint();
    }
    // The last key judged every series row again and found the same rows fitting as the first
    // check; the grid's flags say so too.
    const MarkingEditorRules::CheckTally last = editor.fits.lastCheck;
    int32_t fitting = 0;
    for (int32_t r = 1; r <= Rows; ++r)
        fitting += editor.grid.isMatching(r) ? 1 : 0;
    if (last.rowsJudged != full.rowsJudged || last.rowsFitting != full.rowsFitting ||
        fitting != full.rowsFitting)
        state.SkipWithError("a key judged other rows than the series check");
    state.counters["rows_judged"] = last.rowsJudged;
    state.counters["rows_fitting"] = fitting;
    state.counters["first_unfit_row"] = editor.firstUnfitRow;
}

BENCHMARK(KeystrokeInALargeSeries)->Unit(benchmark::kMillisecond);

} // namespace
