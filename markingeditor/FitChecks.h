#pragma once
// FitChecks: whether the grid's texts fit, the fit flag of each row and the warning of bar 0. A
// straight marking's line measures in WorkingMarkingFormat against the marking's room; a radial
// one's on its circle of the current radial marking's ring in WorkingRadialMarkingFormat; the lines
// of a row keep apart by the room their characters take. A series check measures the series line of
// each text once and carries the verdict to the series' repetitions; it keeps, from one check to the
// next, whether every series text fitted and the verdicts of the series line's texts.

#include "markingeditor/LongRuns.h"
#include "markingeditor/MarkingGrid.h"
#include "markingeditor/StatusWarnings.h"
#include "markingeditor/WorkingFormat.h"
#include "plotbinding/NVPlotLibrary.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace MarkingEditorRules {

// The longest text line the plotter library measures.
constexpr auto MaxMeasuredLength = static_cast<int32_t>(NVPlotLibrary::TextLengthLimit);

// The verdicts of a series line's texts, kept from one series check to the next while the measure
// (font, format, room, line) stays the same: a keystroke in another line measures no series text again.
struct KeptVerdicts {
    std::string measure;
    std::unordered_map<std::string, bool> verdicts;
};

// What a check works on besides its own memory: the grid it judges and flags, the status bars it
// warns in, the working format's room, limits and numbers, the long runs a series check joins; and
// the rows' shape: the blank tags before and after each text (0 or 1), the texts a series writes
// (0 none) and the line it writes them in.
struct FitScope {
    MarkingGrid& grid;
    StatusWarnings& warnings;
    const WorkingFormat& working;
    LongRuns& runs;
    int32_t before = 0;
    int32_t after = 0;
    int32_t rowCount = 0;
    int32_t seriesLine = 0;
};

class FitChecks {
public:
    // Straight markings: every row after an import (lines past MaxMeasuredLength do not fit
    // unmeasured), the grid's rows (row 0 every row, a row number that row, -1 none: the stored flags
    // judged), the series from its first text row, and the fixed texts of one text row spread to
    // every text row. The first three return the row to show.
    int32_t CheckImportedTexts(const FitScope& scope);
    int32_t CheckGridTexts(const FitScope& scope, int32_t row);
    int32_t CheckSeriesTexts(const FitScope& scope, int32_t firstRow);
    void CheckSingleText(const FitScope& scope, int32_t row);
    // The same for radial markings.
    int32_t CheckImportedTextsRadial(const FitScope& scope);
    int32_t CheckGridTextsRadial(const FitScope& scope, int32_t row);
    int32_t CheckSeriesTextsRadial(const FitScope& scope, int32_t firstRow);
    void CheckSingleTextRadial(const FitScope& scope, int32_t row);
    // The checks of the kind RadialMarkingMode names.
    int32_t CheckGrid(const FitScope& scope, int32_t row);
    int32_t CheckSeries(const FitScope& scope, int32_t firstRow);
    void CheckSingle(const FitScope& scope, int32_t row);

    // Every series text fitted at the last series check: the next one measures only the first text
    // row, until a change clears it.
    bool seriesAllFit = false;
    KeptVerdicts seriesVerdicts;
};

} // namespace MarkingEditorRules
