#include "markingeditor/FitChecks.h"

#include "markingeditor/EditorTexts.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "model/FontsMarking.h"
#include "model/FontsTextLength.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarkingRadialAngles.h"
#include "platform/pump/Pump.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>

namespace MarkingEditorRules {

namespace {

// Whether text line `line` (1 to 5) of a row fits; an empty text is judged too (the series line).
using LineFits = std::function<bool(const std::string& text, int32_t line)>;

// Remembers the verdict of each text (and line, where the line's circle matters) for one check: the
// format and the marking stay the same through a check, so a text that comes again measures the same.
class RememberedFits {
public:
    RememberedFits(LineFits fits, bool byLine) : fits_(std::move(fits)), byLine_(byLine) {}

    // Room for the verdicts of this many texts, so that the memory does not grow by steps.
    void Expect(size_t texts) { verdicts_.reserve(texts); }

    // A text that a check of many rows will ask about: the texts noted are measured together by
    // JudgeNoted, each once, so that the memory is not looked up between two measurings (whose work
    // pushes it out of the processor's caches).
    // The verdict's place, filled by JudgeNoted.
    const bool* Note(const std::string& text, int32_t line) {
        const auto [place, added] = verdicts_.try_emplace(KeyOf(text, line), false);
        if (added)
            noted_.push_back({&text, line, &place->second});
        return &place->second;
    }
    void JudgeNoted() {
        for (const Noted& noted : noted_)
            *noted.fits = fits_(*noted.text, noted.line);
        noted_.clear();
    }

    bool operator()(const std::string& text, int32_t line) {
        // One lookup a text: the verdict's place is made as the text is looked up.
        const auto [place, added] = verdicts_.try_emplace(KeyOf(text, line), false);
        if (added)
            place->second = fits_(text, line);
        return place->second;
    }

private:
    struct Noted {
        const std::string* text;
        int32_t line;
        bool* fits;
    };

    std::string KeyOf(const std::string& text, int32_t line) const {
        std::string key = text;
        if (byLine_)
            key.append(1, '\0').append(std::to_string(line));
        return key;
    }

    LineFits fits_;
    bool byLine_;
    std::unordered_map<std::string, bool> verdicts_;
    std::vector<Noted> noted_;
};

// A measure and what its verdicts depend on besides the text and the line: equal keys judge alike.
struct Measure {
    RememberedFits fits;
    std::string key;
};

// The series check lets window events run after each text it measures, and at least this often: a
// kept verdict takes a comparison of the text.
constexpr int32_t PumpEveryRows = 1024;

template <class... Values> std::string KeyOf(const std::string& font, Values... values) {
    std::string key = font;
    ((key.append(1, '\0').append(std::to_string(values))), ...);
    return key;
}

// The straight measure: the line's length in the working font against the marking's extent along the
// reading direction less the margin.
Measure StraightMeasure(int32_t markingWidth, int32_t markingHeight) {
    const MarkingFormat& format = WorkingMarkingFormat;
    const int32_t extent = format.Rotation == 0 || format.Rotation == 1800 ? markingWidth : markingHeight;
    const int32_t room = CheckedMath::Sub(extent, format.Margin);
    Fonts::FixPlotterFont(format.FontName);
    const bool horizontal = format.Rotation == 0 || format.Rotation == 1800;
    return {RememberedFits(
                [room](const std::string& text, int32_t) {
                    return Program::CheckTextLength(text, WorkingMarkingFormat, room, room);
                },
                false),
            KeyOf(CurrentPlotterFont + '\0' + format.FontName, format.FontHeight, format.FontWidth,
                  format.Bold, format.Italic, format.Underline, horizontal, room)};
}

// The radial measure: the angle a line takes on its circle of the current radial marking's ring,
// against the segment's angle. A line whose circle or length cannot be measured does not fit; an
// empty text fits.
Measure RadialMeasure() {
    const RadialMarkingFormat& format = WorkingRadialMarkingFormat;
    const RadialMarkingRecord& marking = CurrentBasePlateRecord()
                                             .Segments.at(static_cast<size_t>(CurrentSegment))
                                             .Labels.at(static_cast<size_t>(CurrentLabel))
                                             .RadialMarkings.at(static_cast<size_t>(CurrentMarking));
    const int32_t ri = CheckedMath::Sub(marking.InnerRight, marking.CenterX);
    const int32_t ro = CheckedMath::Sub(marking.OuterRight, marking.CenterX);
    const int32_t sumRadii = CheckedMath::Add(ri, ro);
    const double middle = sumRadii / 2.0;
    const int32_t block = CheckedMath::Add(CheckedMath::Mul(format.LineCount - 1, format.LinePitch),
                                           CheckedMath::Mul(format.FontHeight, 100));
    const int32_t begin = marking.DegreesBegin;
    const int32_t end = marking.DegreesEnd;
    const int32_t span = CheckedMath::Mul(begin > end ? 360 - begin + end : end - begin, 10);
    int32_t marginArc = 0;
    if (format.Margin > 0) {
        const int32_t rm = CheckedMath::Round(middle);
        marginArc = rm > 0 ? TagMarking::ChordArc(format.Margin, rm) : -1;
    }
    Fonts::FixPlotterFont(format.FontName);
    const std::string key =
        KeyOf(CurrentPlotterFont, format.FontHeight, format.FontWidth, format.Direction, format.LineCount,
              format.LinePitch, format.Alignment, sumRadii, block, span, marginArc, middle);
    return {RememberedFits(
                [=](const std::string& text, int32_t line) {
                    if (text.empty())
                        return true;
                    const RadialMarkingFormat& f = WorkingRadialMarkingFormat;
                    const int32_t k = f.Direction == 1 ? line - 1 : f.LineCount - line;
                    const int32_t r = CheckedMath::Round(CheckedMath::Sub(sumRadii, block) / 2.0 +
                                                         static_cast<double>(k) * f.LinePitch);
                    if (r <= 0 || middle == 0 || marginArc < 0)
                        return false;
                    const std::optional<TagMarking::RadialLineAngles> angles =
                        TagMarking::MeasureRadialLine(text, r, marginArc, middle, f);
                    if (!angles)
                        return false;
                    const int32_t total =
                        CheckedMath::Round(angles->stepSum + TagMarking::ArcTenths(angles->lastLengthArc, r));
                    return total <= span;
                },
                true),
            key};
}

// The frame of the four checks over one measure: the row rule skips empty lines; the series path
// measures only the series line of each text row and copies each verdict into the series' repetitions.
// The lines of a row also fit only where they keep apart: two texts d lines apart overlap when d line
// pitches are less than the room their characters take across the line, the font height or, with a
// character with an ascender or descender in either, AscDescFactor times it.
class FitCheck {
public:
    template <class Format>
    FitCheck(const FitScope& scope, FitChecks& checks, Measure measure, const Format& format)
        : scope_(scope), checks_(checks), fits_(std::move(measure.fits)), key_(std::move(measure.key)),
          lines_(std::clamp<int32_t>(format.LineCount, 0, TagMarking::MaxLines)), pitch_(format.LinePitch),
          height_(format.FontHeight * 100.0), font_(format.FontName) {
        KeepLines();
        checks_.lastCheck = {};
    }

    // Names the first tag with a character the font has no glyph for; the checks end with it.
    void ShowGlyphWarning() {
        KeepLines();
        const auto [row, code] = checks_.keptLines.FirstUndrawn();
        if (row > 0)
            scope_.warnings.ShowGlyphWarning(row, code);
    }

    // Every text of the row is measured unless it is empty or, with limitLength, longer than the
    // library measures (it does not fit).
    bool RowFits(int32_t row, bool limitLength) {
        bool fits = true;
        for (int32_t j = 1; j <= lines_; ++j) {
            const std::string& text = scope_.grid.fgdPreview.Cell(row, j);
            if (TooLong(text, limitLength))
                fits = false;
            else if (!text.empty())
                fits = (judged_.empty() ? fits_(text, j) : *judged_[JudgedIndex(row, j)]) && fits;
        }
        return Tally(fits && LinesApart(row));
    }

    // Measures every text RowFits will ask about in the grid's rows, each once, and keeps where each
    // row's verdicts are, for RowFits to read without a lookup.
    void JudgeAllRows(bool limitLength) {
        const int32_t rows = scope_.grid.fgdPreview.Rows();
        fits_.Expect(static_cast<size_t>(rows) * static_cast<size_t>(lines_));
        judged_.assign(static_cast<size_t>(rows) * static_cast<size_t>(lines_), nullptr);
        for (int32_t r = 1; r < rows; ++r)
            for (int32_t j = 1; j <= lines_; ++j) {
                const std::string& text = scope_.grid.fgdPreview.Cell(r, j);
                if (!text.empty() && !TooLong(text, limitLength))
                    judged_[JudgedIndex(r, j)] = fits_.Note(text, j);
            }
        fits_.JudgeNoted();
    }

    bool LinesApart(int32_t row) const {
        int32_t previous = 0;
        bool previousTall = false;
        for (int32_t j = 1; j <= lines_; ++j) {
            const std::string& text = scope_.grid.fgdPreview.Cell(row, j);
            if (text.empty())
                continue;
            const bool tall = checks_.keptLines.Tall(row, j);
            const double room = previousTall || tall ? height_ * AscDescFactor : height_;
            if (previous != 0 && static_cast<double>(j - previous) * pitch_ < room)
                return false;
            previous = j;
            previousTall = tall;
        }
        return true;
    }

    // Rows measures selects the rows to measure (0 every row, a row number that row, else none).
    int32_t AllRows(int32_t measures, bool limitLength) {
        int32_t firstFailure = 1;
        bool allFit = true;
        if (measures == 0)
            JudgeAllRows(limitLength);
        for (int32_t r = 1; r < scope_.grid.fgdPreview.Rows(); ++r) {
            if (measures == 0 || measures == r)
                Flag(r) = RowFits(r, limitLength);
            if (!Flag(r) && allFit) {
                allFit = false;
                firstFailure = r;
            }
        }
        scope_.warnings.ShowFitWarning(allFit, scope_.working);
        return firstFailure;
    }

    int32_t Series(int32_t firstRow) {
        const int32_t before = scope_.before;
        const int32_t after = scope_.after;
        const bool rowFits = RowFits(firstRow, false);
        const int32_t group = before + 1 + after;
        const int32_t rows = scope_.grid.fgdPreview.Rows();
        if (checks_.seriesAllFit || !rowFits) {
            Flag(firstRow) = rowFits;
            SpreadToTextRows(firstRow, before, after);
            scope_.warnings.ShowFitWarning(rowFits, scope_.working);
            return firstRow;
        }
        const LongRuns::Run run(scope_.runs);
        checks_.seriesAllFit = true;
        checks_.lastCheck = {};
        if (std::string key = key_ + '\0' + std::to_string(scope_.seriesLine);
            checks_.seriesVerdicts.measure != key) {
            checks_.seriesVerdicts.measure = std::move(key);
            checks_.seriesVerdicts.verdicts.clear();
        }
        const int32_t total = CheckedMath::Mul(group, scope_.rowCount);
        scope_.warnings.ShowStatusWarning(MessageText("msg085"), true, 0);
        int32_t result = firstRow;
        int32_t unpumped = 0;
        for (int32_t k = before + 1; k <= total - after; k += group) {
            bool measured = false;
            Flag(k) = Tally(SeriesVerdict((k - before - 1) / group,
                                          scope_.grid.fgdPreview.Cell(k, scope_.seriesLine), measured) &&
                            LinesApart(k));
            for (int32_t m = total; total > 0 && m <= rows - 1 - total; m += total)
                Flag(k + m) = Flag(k);
            if (!Flag(k) && checks_.seriesAllFit) {
                checks_.seriesAllFit = false;
                result = k;
            }
            // A verdict kept from the check before costs next to nothing: events run after each
            // measured text and every so many kept ones.
            if (!measured && ++unpumped < PumpEveryRows && k + group <= total - after)
                continue;
            unpumped = 0;
            Pump::DoEvents(Pump::Purpose::ServeStop);
            if (scope_.runs.stopRequested) {
                scope_.grid.Clear();
                scope_.warnings.ShowFitWarning(true, scope_.working);
                scope_.grid.gridVisible = true;
                return result;
            }
        }
        scope_.warnings.ShowFitWarning(checks_.seriesAllFit, scope_.working);
        return result;
    }

    void Single(int32_t row) {
        Flag(row) = RowFits(row, false);
        SpreadToTextRows(row, scope_.before, scope_.after);
        scope_.warnings.ShowFitWarning(Flag(row), scope_.working);
    }

private:
    std::vector<bool>::reference Flag(int32_t row) {
        return scope_.grid.matchingFlags.at(static_cast<size_t>(row));
    }

    void SpreadToTextRows(int32_t row, int32_t before, int32_t after) {
        const bool fits = Flag(row);
        for (int32_t k = before + 1; k <= scope_.grid.fgdPreview.Rows() - (after + 1);
             k += before + 1 + after)
            Flag(k) = fits;
    }

    size_t JudgedIndex(int32_t row, int32_t line) const {
        return static_cast<size_t>(row) * static_cast<size_t>(lines_) + static_cast<size_t>(line - 1);
    }

    static bool TooLong(const std::string& text, bool limitLength) {
        return limitLength && static_cast<int32_t>(text.size()) > MaxMeasuredLength;
    }

    // A verdict the check judged, counted.
    bool Tally(bool fits) {
        ++checks_.lastCheck.rowsJudged;
        checks_.lastCheck.rowsFitting += fits ? 1 : 0;
        return fits;
    }

    void KeepLines() {
        checks_.keptLines.Update(scope_.grid.fgdPreview, lines_, scope_.warnings.DrawnCodes(font_));
    }

    // The verdict of the series line's text of the series' text number `index`, kept for the next
    // check while the measure is the same and the text stands there still.
    bool SeriesVerdict(int32_t index, const std::string& text, bool& measured) {
        KeptVerdicts& kept = checks_.seriesVerdicts;
        if (static_cast<size_t>(index) >= kept.verdicts.size())
            kept.verdicts.resize(static_cast<size_t>(index) + 1);
        KeptVerdicts::Verdict& verdict = kept.verdicts[static_cast<size_t>(index)];
        if (verdict.known && verdict.text == text)
            return verdict.fits;
        measured = true;
        verdict.fits = fits_(text, scope_.seriesLine);
        verdict.text = text;
        verdict.known = true;
        return verdict.fits;
    }

    const FitScope& scope_;
    FitChecks& checks_;
    RememberedFits fits_;
    // Where JudgeAllRows put each row's verdicts (row * lines + line - 1); empty otherwise.
    std::vector<const bool*> judged_;
    std::string key_;
    int32_t lines_;
    int32_t pitch_;
    double height_;
    std::string font_;
};

} // namespace

void KeptLines::Update(EditGrid& grid, int32_t lines, const std::optional<std::bitset<256>>& drawn) {
    const EditGrid::RowRange changed = grid.TakeChangedRows();
    const int32_t rows = grid.Rows();
    int32_t first = changed.first;
    int32_t last = changed.last;
    if (&grid != grid_ || lines != lines_ || FontProperties.FontIndex != fontIndex_ || drawn != drawn_) {
        grid_ = &grid;
        lines_ = lines;
        fontIndex_ = FontProperties.FontIndex;
        drawn_ = drawn;
        tallCodes_.reset();
        for (int code = 32; code < 256; ++code)
            tallCodes_.set(static_cast<size_t>(code), AscDescFlag(fontIndex_, code));
        tall_.clear();
        undrawn_.clear();
        undrawnRows_ = 0;
        first = 0;
        last = rows - 1;
    }
    // Rows gone take their count with them; new rows are among the changed ones.
    for (size_t r = static_cast<size_t>(rows); r < undrawn_.size(); ++r)
        undrawnRows_ -= undrawn_[r] != 0 ? 1 : 0;
    tall_.resize(static_cast<size_t>(rows));
    undrawn_.resize(static_cast<size_t>(rows));
    for (int32_t r = std::max(first, 1); r <= std::min(last, rows - 1); ++r)
        Judge(grid, r);
}

void KeptLines::Judge(const EditGrid& grid, int32_t row) {
    uint8_t tall = 0;
    uint8_t undrawn = 0;
    for (int32_t line = 1; line <= lines_; ++line) {
        const std::string& text = grid.Cell(row, line);
        if (std::any_of(text.begin(), text.end(),
                        [this](char c) { return tallCodes_.test(static_cast<unsigned char>(c)); }))
            tall |= static_cast<uint8_t>(1U << (line - 1));
        if (undrawn == 0 && drawn_) {
            const auto missing = std::find_if(text.begin(), text.end(), [this](char c) {
                return !drawn_->test(static_cast<unsigned char>(c));
            });
            undrawn = missing != text.end() ? static_cast<uint8_t>(*missing) : 0;
        }
    }
    const auto r = static_cast<size_t>(row);
    undrawnRows_ += (undrawn != 0 ? 1 : 0) - (undrawn_[r] != 0 ? 1 : 0);
    tall_[r] = tall;
    undrawn_[r] = undrawn;
}

std::pair<int32_t, uint8_t> KeptLines::FirstUndrawn() const {
    if (undrawnRows_ == 0)
        return {0, 0};
    const auto found = std::find_if(undrawn_.begin() + 1, undrawn_.end(), [](uint8_t c) { return c != 0; });
    return found == undrawn_.end() ? std::pair<int32_t, uint8_t>{0, 0}
                                   : std::pair{static_cast<int32_t>(found - undrawn_.begin()), *found};
}

namespace {

Measure StraightOf(const FitScope& scope) {
    return StraightMeasure(scope.working.markingWidth, scope.working.markingHeight);
}

// A check run to its end: its answer, then the glyph warning.
template <class Format, class Run>
auto Checked(const FitScope& scope, FitChecks& checks, Measure measure, const Format& format, Run run) {
    FitCheck check(scope, checks, std::move(measure), format);
    const auto result = run(check);
    check.ShowGlyphWarning();
    return result;
}

// A straight check, then each row of a marking with a room of its own judged again in that room.
template <class Run> int32_t StraightChecked(const FitScope& scope, FitChecks& checks, Run run) {
    const int32_t shown = Checked(scope, checks, StraightOf(scope), WorkingMarkingFormat, run);
    return checks.JudgeOwnAreas(scope, shown);
}

} // namespace

int32_t FitChecks::JudgeOwnAreas(const FitScope& scope, int32_t shown) {
    const std::vector<TagMarking::MarkingArea>& areas = scope.working.ownAreas;
    if (areas.empty() || RadialMarkingMode != FlagFalse)
        return shown;
    const CheckTally tally = lastCheck;
    // One check a room, so that a text that comes again in the same room measures once.
    std::vector<std::pair<TagMarking::MarkingArea, std::unique_ptr<FitCheck>>> rooms;
    const auto checkOf = [&](const TagMarking::MarkingArea& area) -> FitCheck& {
        for (auto& [room, check] : rooms)
            if (room == area)
                return *check;
        rooms.emplace_back(area,
                           std::make_unique<FitCheck>(scope, *this, StraightMeasure(area.Width, area.Height),
                                                      WorkingMarkingFormat));
        return *rooms.back().second;
    };
    std::vector<bool>& flags = scope.grid.matchingFlags;
    const int32_t rows = scope.grid.fgdPreview.Rows();
    const int32_t own = std::min(rows - 1, static_cast<int32_t>(areas.size()));
    for (int32_t r = 1; r <= own; ++r)
        flags.at(static_cast<size_t>(r)) = checkOf(areas[static_cast<size_t>(r - 1)]).RowFits(r, true);
    int32_t firstUnfit = 0;
    for (int32_t r = 1; r < rows && firstUnfit == 0; ++r)
        firstUnfit = flags.at(static_cast<size_t>(r)) ? 0 : r;
    scope.warnings.ShowFitWarning(firstUnfit == 0, scope.working);
    lastCheck = tally;
    return firstUnfit != 0 ? firstUnfit : shown;
}

int32_t FitChecks::CheckImportedTexts(const FitScope& scope) {
    scope.warnings.ShowStatusWarning(MessageText("msg085"), true, 0);
    return StraightChecked(scope, *this, [](FitCheck& check) { return check.AllRows(0, true); });
}

int32_t FitChecks::CheckGridTexts(const FitScope& scope, int32_t row) {
    if (row == 0)
        scope.warnings.ShowStatusWarning(MessageText("msg085"), true, 0);
    return StraightChecked(scope, *this, [row](FitCheck& check) { return check.AllRows(row, false); });
}

int32_t FitChecks::CheckSeriesTexts(const FitScope& scope, int32_t firstRow) {
    return StraightChecked(scope, *this, [firstRow](FitCheck& check) { return check.Series(firstRow); });
}

void FitChecks::CheckSingleText(const FitScope& scope, int32_t row) {
    StraightChecked(scope, *this, [row](FitCheck& check) {
        check.Single(row);
        return 0;
    });
}

int32_t FitChecks::CheckImportedTextsRadial(const FitScope& scope) {
    scope.warnings.ShowStatusWarning(MessageText("msg085"), true, 0);
    return Checked(scope, *this, RadialMeasure(), WorkingRadialMarkingFormat,
                   [](FitCheck& check) { return check.AllRows(0, true); });
}

int32_t FitChecks::CheckGridTextsRadial(const FitScope& scope, int32_t row) {
    if (row == 0)
        scope.warnings.ShowStatusWarning(MessageText("msg085"), true, 0);
    return Checked(scope, *this, RadialMeasure(), WorkingRadialMarkingFormat,
                   [row](FitCheck& check) { return check.AllRows(row, false); });
}

int32_t FitChecks::CheckSeriesTextsRadial(const FitScope& scope, int32_t firstRow) {
    return Checked(scope, *this, RadialMeasure(), WorkingRadialMarkingFormat,
                   [firstRow](FitCheck& check) { return check.Series(firstRow); });
}

void FitChecks::CheckSingleTextRadial(const FitScope& scope, int32_t row) {
    Checked(scope, *this, RadialMeasure(), WorkingRadialMarkingFormat, [row](FitCheck& check) {
        check.Single(row);
        return 0;
    });
}

int32_t FitChecks::CheckGrid(const FitScope& scope, int32_t row) {
    return RadialMarkingMode != FlagFalse ? CheckGridTextsRadial(scope, row) : CheckGridTexts(scope, row);
}

int32_t FitChecks::CheckSeries(const FitScope& scope, int32_t firstRow) {
    return RadialMarkingMode != FlagFalse ? CheckSeriesTextsRadial(scope, firstRow)
                                          : CheckSeriesTexts(scope, firstRow);
}

void FitChecks::CheckSingle(const FitScope& scope, int32_t row) {
    if (RadialMarkingMode != FlagFalse)
        CheckSingleTextRadial(scope, row);
    else
        CheckSingleText(scope, row);
}

} // namespace MarkingEditorRules
