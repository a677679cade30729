#pragma once
// FitChecks: whether the grid's texts fit, the fit flag of each row and the warning of bar 0. A
// straight marking's line measures in WorkingMarkingFormat against the marking's room; a radial
// one's on its circle of the current radial marking's ring in WorkingRadialMarkingFormat; the lines
// of a row keep apart by the room their characters take. A series check measures the series line of
// each text once and carries the verdict to the series' repetitions; it keeps, from one check to the
// next, whether every series text fitted and the verdicts of the series line's texts. What a check
// learns of each line's characters (their room, a character without a glyph) is kept for the rows
// the grid reports unchanged, so that a keystroke looks again only at the rows it changed.

#include "markingeditor/LongRuns.h"
#include "markingeditor/MarkingGrid.h"
#include "markingeditor/StatusWarnings.h"
#include "markingeditor/WorkingFormat.h"
#include "plotbinding/NVPlotLibrary.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MarkingEditorRules {

// The longest text line the plotter library measures.
constexpr auto MaxMeasuredLength = static_cast<int32_t>(NVPlotLibrary::TextLengthLimit);

// The verdicts of the series line's texts, by their place in the series, kept from one series
// check to the next while the measure (font, format, room, line) stays the same: a keystroke in
// another line measures no series text again, and a series text that stands where it stood costs a
// comparison, not a lookup.
struct KeptVerdicts {
    struct Verdict {
        std::string text;
        bool known = false;
        bool fits = false;
    };
    std::string measure;
    std::vector<Verdict> verdicts;
};

// What the checks keep of the grid's text lines from one check to the next, for the rows the grid
// reports unchanged: which lines hold a character with an ascender or descender (the lines' room),
// and the first character of each row that the font draws no glyph for, with the count of such
// rows. A new font, another number of lines or another grid looks at every row again.
class KeptLines {
public:
    // Brings the rows the grid changed since it was last asked up to date, lines 1 to lines, for
    // the font of FontProperties and the codes it draws (none: not judged).
    void Update(EditGrid& grid, int32_t lines, const std::optional<std::bitset<256>>& drawn);
    bool Tall(int32_t row, int32_t line) const {
        return (tall_[static_cast<size_t>(row)] >> (line - 1) & 1U) != 0;
    }
    // The first row holding a character the font draws no glyph for, and that character; row 0
    // when no row does.
    std::pair<int32_t, uint8_t> FirstUndrawn() const;

private:
    void Judge(const EditGrid& grid, int32_t row);

    const EditGrid* grid_ = nullptr;
    int32_t lines_ = -1;
    int32_t fontIndex_ = -1;
    std::optional<std::bitset<256>> drawn_;
    // The codes of the font with an ascender or descender (HasAscDesc's).
    std::bitset<256> tallCodes_;
    // By row: bit j - 1 set when line j has a character with an ascender or descender; the first
    // undrawn character of lines 1 to lines_ (0 none, as no control is drawn).
    std::vector<uint8_t> tall_;
    std::vector<uint8_t> undrawn_;
    int32_t undrawnRows_ = 0;
};

// What the last check did: the rows it judged (measured, or by a verdict kept from the check
// before; not the rows it copied a verdict to) and how many of them fit.
struct CheckTally {
    int32_t rowsJudged = 0;
    int32_t rowsFitting = 0;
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
    // Where the selected straight markings differ in room (WorkingFormat::ownAreas), each row of a
    // selected marking judged in its own marking's room, the warning with them; the first row that
    // does not fit, else shown. The straight checks end with it; a change of the rows (repetitions,
    // a row inserted or deleted) calls it too.
    int32_t JudgeOwnAreas(const FitScope& scope, int32_t shown);
    // The checks of the kind RadialMarkingMode names.
    int32_t CheckGrid(const FitScope& scope, int32_t row);
    int32_t CheckSeries(const FitScope& scope, int32_t firstRow);
    void CheckSingle(const FitScope& scope, int32_t row);

    // Every series text fitted at the last series check: the next one measures only the first text
    // row, until a change clears it.
    bool seriesAllFit = false;
    KeptVerdicts seriesVerdicts;
    KeptLines keptLines;
    CheckTally lastCheck;
};

} // namespace MarkingEditorRules
