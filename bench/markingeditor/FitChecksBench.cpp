// The fit check after an import: 30000 rows of one 10-character line measured with the built plotter
// library, a third of them German words with umlauts or sharp s (whose glyphs come from another font
// file). A check measures each distinct text once; the second case gives every row a text of its
// own, and its aim is under 100 ms on one core. Each case fails unless the check judged every row
// and found some of them fitting and some not.

#include "markingeditor/MarkingEditor.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr int32_t Rows = 30000;

// Windows-1252 bytes, as marking lines hold them.
constexpr std::array<const char*, 3> Lines = {"Terminal12",
                                              "K\xe4"
                                              "belfl\xfc"
                                              "sse",
                                              "X1-A23:004"};

// The three lines over and over (state.range(0) 0), or every row a text of its own as a numbered
// import gives (1), ten characters each, a third with an umlaut.
std::string Line(int32_t row, bool distinct) {
    if (!distinct)
        return Lines[static_cast<size_t>(row % 3)];
    const std::string number = std::to_string(100000 + row).substr(1);
    return row % 3 == 1 ? "K\xe4"
                          "bel-" +
                              number
                        : "X1-A" + number + "9";
}

void CheckImportedTexts(benchmark::State& state) {
    for (const char* key : {"msg066", "msg067", "msg084", "msg085"})
        MessageTexts.Add(key, key);
    Captions.Add("lblMillimeter", "mm");
    DeviceState.CurrentDeviceType = "Plotter A3";
    WorkingMarkingFormat.FontName = "ISO_3098";
    WorkingMarkingFormat.FontHeight = 35;
    WorkingMarkingFormat.FontWidth = 100;
    WorkingMarkingFormat.LineCount = 1;
    MarkingEditorRules::MarkingEditor editor;
    // A room that about two texts in three fit: a check that found every row unfit, or every row
    // fitting, would not show what a real import costs.
    const bool distinct = state.range(0) != 0;
    editor.working.markingWidth = distinct ? 33000 : 30000;
    editor.working.markingHeight = 9000;
    editor.working.fontLimits = {50, 50, 50, 50};
    editor.grid.SetRows(Rows + 1);
    for (int32_t r = 1; r <= Rows; ++r)
        editor.grid.fgdPreview.SetCell(r, 1, Line(r, distinct));
    int32_t firstUnfit = 0;
    for (auto _ : state) {
        firstUnfit = editor.fits.CheckImportedTexts(editor.Scope());
        benchmark::DoNotOptimize(firstUnfit);
    }
    // Every row judged, and the rows found fitting those the grid's flags say fit.
    const MarkingEditorRules::CheckTally tally = editor.fits.lastCheck;
    int32_t fitting = 0;
    for (int32_t r = 1; r <= Rows; ++r)
        fitting += editor.grid.isMatching(r) ? 1 : 0;
    if (tally.rowsJudged != Rows || tally.rowsFitting != fitting)
        state.SkipWithError("the check did not judge every row");
    else if (fitting == 0 || fitting == Rows)
        state.SkipWithError("the rows did not partly fit");
    state.SetItemsProcessed(state.iterations() * Rows);
    state.counters["rows_judged"] = tally.rowsJudged;
    state.counters["rows_fitting"] = fitting;
    state.counters["first_unfit_row"] = firstUnfit;
}

BENCHMARK(CheckImportedTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
