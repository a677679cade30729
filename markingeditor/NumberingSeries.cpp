/*
 * Turns one or two ranges of numbers or letters into marking texts, one per grid row, made of
 * prefix, first value, separator, second value and suffix. CountRows comes first: through
 * ParseSeries it turns the fields into first, last, increment and digits, and it stores rowCount,
 * from which GenerateSeries sizes and fills the grid. Digits of 0 in the second series mean that
 * it is not used. The event methods at the end check and store a field's text or ask the host to
 * run the series.
 */
#include "markingeditor/NumberingSeries.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DatabaseFontProperties.h"
#include "markingeditor/EditorNumbers.h"
#include "markingeditor/EditorTexts.h"
#include "markingeditor/WorkingFormat.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingLineCuts.h"
#include "model/ProjectState.h"
#include "platform/pump/Pump.h"
#include "platform/registry/FoldedName.h"
#include "shell/Messages.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace MarkingEditorRules {

namespace {

enum class Parsed { Ok, Invalid, MixedCase };

int32_t BaseOf(Numbering numbering) {
    switch (numbering) {
    case Numbering::Hexadecimal:
        return 16;
    case Numbering::Octal:
        return 8;
    default:
        return 10;
    }
}

// The text as a number of the system; nullopt for any other character or a value past 32 bits
// (hexadecimal and octal read as 32-bit two's complement, so 80000000 and up are negative).
std::optional<int64_t> NumberOf(const std::string& text, Numbering numbering) {
    const int32_t base = BaseOf(numbering);
    // Read as unsigned, so a minus sign is refused; a prefix such as 0x is refused too, because
    // the whole text must be used up.
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (base == 10)
        return value <= INT32_MAX ? std::optional<int64_t>(static_cast<int64_t>(value)) : std::nullopt;
    if (value > UINT32_MAX)
        return std::nullopt;
    // FFFFFFFF becomes -1, which IsValidSeriesValue then refuses as below its minimum.
    return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Digits(int64_t value, int32_t base) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    return Registry::UpperAscii(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// The values of the series in order, to visit(value) until it returns false.
template <class Visit> bool EachValue(const SeriesControls& series, Visit&& visit) {
    // The increment must carry the direction and must not be 0, or the loop would not end; a
    // successful Parse leaves it so. Counting in 64 bits keeps a step past 2147483647 from
    // overflowing. From 1 to 10 by 4 visits 1, 5 and 9.
    for (int64_t v = series.first; series.increment > 0 ? v <= series.last : v >= series.last;
         v += series.increment)
        if (!visit(v))
            return false;
    return true;
}

// A blank or partly numeric text counts as 0, which makes a product built from it 0 as well.
int64_t Count(const TextControl& field) {
    int64_t value = 0;
    const auto [end, error] =
        std::from_chars(field.text.data(), field.text.data() + field.text.size(), value);
    return error == std::errc() && end == field.text.data() + field.text.size() ? value : 0;
}

} // namespace

// Bounds may be 0, a step must be at least 1. An alphabetic value is exactly one ASCII letter, and
// allowZero plays no part there.
bool NumberingSeries::IsValidSeriesValue(const std::string& text, Numbering numbering, bool allowZero) {
    if (text.empty())
        return false;
    if (numbering == Numbering::Alphabetic)
        return text.size() == 1 && IsLetter(text[0]);
    const std::optional<int64_t> value = NumberOf(text, numbering);
    return value && *value >= (allowZero ? 0 : 1);
}

namespace {

// Validates and converts one series: Invalid shows the count 0, MixedCase (letters of two cases)
// leaves it.
Parsed Parse(SeriesControls& series) {
    const Numbering system = series.System();
    const Numbering stepSystem = system == Numbering::Alphabetic ? Numbering::Decimal : system;
    // All three fields are checked before a value is stored, so an invalid series keeps its former
    // first, last and increment, and its digits stay at the 0 that ParseSeries gave them.
    if (!NumberingSeries::IsValidSeriesValue(series.from.text, system, true) ||
        !NumberingSeries::IsValidSeriesValue(series.to.text, system, true) ||
        !NumberingSeries::IsValidSeriesValue(series.step.text, stepSystem, false)) {
        series.sum.text = "0";
        return Parsed::Invalid;
    }
    series.increment = *NumberOf(series.step.text, stepSystem);
    if (system == Numbering::Alphabetic) {
        const unsigned char from = static_cast<unsigned char>(series.from.text[0]);
        const unsigned char to = static_cast<unsigned char>(series.to.text[0]);
        // Two letters of one case lie equally far apart before and after conversion to upper case.
        // From a to d gives 3 and 3; from a to Z gives -7 and 25 and is refused.
        if (to - from != std::toupper(to) - std::toupper(from))
            return Parsed::MixedCase;
        series.first = from;
        series.last = to;
    } else {
        series.first = *NumberOf(series.from.text, system);
        series.last = *NumberOf(series.to.text, system);
    }
    if (series.last < series.first)
        series.increment = -series.increment;
    // The width is that of the greater bound as typed, leading zeros included: 1 to 100 and 100 to
    // 1 both give 3.
    series.digits =
        static_cast<int16_t>(series.last < series.first ? series.from.text.size() : series.to.text.size());
    // The division drops an unfinished step: 10 down to 1 by 4 gives -9 / -4 + 1 = 3, for 10, 6
    // and 2.
    series.sum.text = std::to_string((series.last - series.first) / series.increment + 1);
    return Parsed::Ok;
}

} // namespace

bool NumberingSeries::ParseSeries() {
    // Zeroed first, because a failing Parse leaves the digits alone, and SeriesRows and
    // GenerateSeries read 0 as no second series.
    series1.digits = series2.digits = 0;
    if (Parse(series1) != Parsed::Ok)
        return false;
    switch (Parse(series2)) {
    case Parsed::Ok:
        return true;
    case Parsed::MixedCase:
        series2.digits = 0;
        return false;
    case Parsed::Invalid:
        break;
    }
    // An invalid second series is accepted only when both its bounds are empty, as it is then
    // unused; a half-filled one fails the whole parse.
    return series2.from.text.empty() && series2.to.text.empty();
}

// Ten values repeated twice, each joined with three values of the second series, give 10 * 2 * 3 *
// 1 = 60 rows. Repetitions of the whole list are not included.
int64_t NumberingSeries::SeriesRows() const {
    const int64_t rows = Count(series1.sum) * series1.repetitionCount;
    return series2.digits > 0 ? rows * Count(series2.sum) * series2.repetitionCount : rows;
}

bool NumberingSeries::CountRows(const TextControl& txtRepetitions) {
    if (!ParseSeries()) {
        rowCount = 0;
        return false;
    }
    const int64_t rows = SeriesRows();
    // The limit covers the repetitions of the whole list, though rowCount leaves them out: 50000
    // rows repeated 3 times make 150000 and are refused. A repetition count that cannot be read or
    // is below 1 is taken as 1.
    if (rows * std::max(ReadWholeNumber(txtRepetitions.text).value_or(1), 1) > MaxGridRows) {
        Messages::ShowMessageWith("msgSeriesLimit", std::to_string(MaxGridRows));
        rowCount = 0;
        CountNoSeriesRows();
        return false;
    }
    rowCount = static_cast<int32_t>(rows);
    return true;
}

void NumberingSeries::CountNoSeriesRows() {
    series1.sum.text = "0";
    series2.sum.text = "0";
}

std::string NumberingSeries::SeriesValueText(const SeriesControls& series, int64_t value) const {
    if (series.System() == Numbering::Alphabetic)
        return std::string(1, static_cast<char>(value));
    std::string text = Digits(value, BaseOf(series.System()));
    // Zeros only fill up and nothing is cut: with 3 digits, 7 becomes 007 and 1000 stays. The
    // width stops at 10, however long the bound was typed.
    const size_t width = series.zeroes.checked ? std::min<size_t>(static_cast<size_t>(series.digits), 10) : 1;
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

// Needs the rowCount that CountRows stored. Repetitions of the first series enclose the whole
// second one: 1 to 2 repeated twice with A to B gives 1A, 1B, 1A, 1B and then the same for 2. A
// stop empties the grid and tells no cuts.
void NumberingSeries::GenerateSeries(MarkingGrid& grid, LongRuns& runs) {
    const LongRuns::Run run(runs);
    grid.SetRows(rowCount + 1);
    grid.matchingFlags.assign(static_cast<size_t>(grid.fgdPreview.Rows()), false);
    int32_t row = 1;
    const auto stopped = [&] {
        Pump::DoEvents(Pump::Purpose::ServeStop);
        if (!runs.stopRequested)
            return false;
        grid.Clear();
        grid.gridVisible = true;
        return true;
    };
    // Boxes that hold long texts together can make a text longer than a marking line. Its prefix
    // gives way first, so that the numbers and the suffix stay; only numbers and a suffix that pass
    // the line alone are cut at the text's end.
    project::MarkingLineCuts cuts;
    bool numbersCut = false;
    const auto write = [&](const std::string& numbers) {
        const std::size_t rest = numbers.size() + txtSuffix.text.size();
        // Compared before subtracting, since the unsigned difference would wrap when the numbers
        // and the suffix pass the limit. If they leave 30 characters free, the prefix keeps its
        // first 30.
        const std::size_t room = rest < MaxMarkingTextLength ? MaxMarkingTextLength - rest : 0;
        const bool prefixCut = txtPrefix.text.size() > room;
        std::string text =
            (prefixCut ? txtPrefix.text.substr(0, room) : txtPrefix.text) + numbers + txtSuffix.text;
        const bool endCut = CutToMarkingLine(text);
        numbersCut = numbersCut || endCut;
        cuts.Note(prefixCut || endCut, 0, [&] { return project::Row(row); });
        // A row the grid does not have is passed over, because SetCell would throw on it.
        if (row < grid.fgdPreview.Rows())
            grid.fgdPreview.SetCell(row, seriesLine, text);
        ++row;
    };
    // Held as constants, so that events served by stopped() cannot change how often the running
    // loops repeat.
    const int64_t repetitions1 = series1.repetitionCount;
    const int64_t repetitions2 = series2.repetitionCount;
    EachValue(series1, [&](int64_t outer) {
        for (int64_t k = 0; k < repetitions1; ++k) {
            const std::string first = SeriesValueText(series1, outer);
            if (stopped())
                return false;
            if (series2.digits == 0) {
                write(first);
                continue;
            }
            const bool done = EachValue(series2, [&](int64_t inner) {
                for (int64_t m = 0; m < repetitions2; ++m) {
                    write(first + txtSeparator.text + SeriesValueText(series2, inner));
                    if (stopped())
                        return false;
                }
                return true;
            });
            if (!done)
                return false;
        }
        return true;
    });
    if (runs.stopRequested)
        return;
    if (!cuts.Any()) {
        toldCuts_.clear();
        return;
    }
    std::string makings = RunMakings();
    // Running the same series again tells nothing new, so the message appears only when something
    // that makes up the texts has changed since it was last told. A run without cuts forgets the
    // last one.
    if (makings != toldCuts_)
        cuts.Tell(numbersCut ? project::TextSource{"msgSeriesTextsCut", {}, {}}
                             : project::TextSource{
                                   "msgSeriesPrefixCut", {}, std::to_string(MaxMarkingTextLength), false});
    toldCuts_ = std::move(makings);
}

std::string NumberingSeries::RunMakings() const {
    std::string makings;
    const auto add = [&makings](const std::string& part) {
        // The length before each part keeps different splits apart: ab and c give 2:ab1:c, while a
        // and bc give 1:a2:bc.
        makings += std::to_string(part.size()) + ':' + part;
    };
    for (const TextControl* affix : {&txtPrefix, &txtSeparator, &txtSuffix})
        add(affix->text);
    add(std::to_string(rowCount));
    for (const SeriesControls* series : {&series1, &series2})
        for (const int64_t value :
             {series->first, series->last, series->increment, series->repetitionCount,
              static_cast<int64_t>(series->digits), static_cast<int64_t>(series->zeroes.checked),
              static_cast<int64_t>(series->System())})
            add(std::to_string(value));
    return makings;
}

std::optional<int64_t> NumberingSeries::RepetitionCount(const TextControl& field, const std::string& text,
                                                        const TextControl& txtRepetitions) const {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // A number that would round past 2147483647 is refused before it is rounded.
    if (number >= 2147483647.5)
        return std::nullopt;
    const int64_t n = CheckedMath::Round(number);
    if (n < 1)
        return std::nullopt;
    // The text rows the count gives with the other counts as they stand.
    const int64_t sum1 = Count(series1.sum);
    const int64_t sum2 = Count(series2.sum);
    // Each branch puts n in the place of the count being edited. With 10 values, no second series
    // and the list repeated 5 times, n = 3 for the first series makes 3 * 10 * 1 * 5 = 150 rows.
    // For the whole list's own repetitions rowCount already includes those of the series; with no
    // series rows only n itself is limited.
    int64_t rows = n;
    if (&field == &series1.repetitions)
        rows = n * sum1 * (series2.digits > 0 ? sum2 * series2.repetitionCount : 1) * Count(txtRepetitions);
    else if (&field == &series2.repetitions)
        rows = sum1 * series1.repetitionCount * sum2 * n * Count(txtRepetitions);
    else if (rowCount != 0)
        rows = n * rowCount;
    if (rows > MaxGridRows)
        return std::nullopt;
    return n;
}

// On success the field shows the number really used, so 3.2 becomes 3; on failure its text and
// count stay. For a field outside the two series only the text is rewritten.
bool NumberingSeries::ValidateRepetitions(TextControl& field, const TextControl& txtRepetitions) {
    const std::optional<int64_t> n = RepetitionCount(field, field.text, txtRepetitions);
    if (!n)
        return false;
    field.text = std::to_string(*n);
    for (SeriesControls* series : {&series1, &series2})
        if (&field == &series->repetitions)
            series->repetitionCount = *n;
    return true;
}

// The text is kept even when it is no usable count; repetitionCount then stays at the last one
// that passed.
void NumberingSeries::SeriesRepetitionsChanged(SeriesControls& series, const std::string& text,
                                               const TextControl& txtRepetitions) {
    series.repetitions.text = text;
    if (const std::optional<int64_t> n = RepetitionCount(series.repetitions, text, txtRepetitions))
        series.repetitionCount = *n;
}

// True means that no letter with an ascender or descender was found. Of two single characters only
// a pair of lower-case letters is walked; other pairs give true without a look at HasAscDesc.
bool NumberingSeries::RangeLacksAscDesc(const std::string& text, const std::string& from,
                                        const std::string& to, int64_t step) {
    bool free = true;
    if (text.empty()) {
        free = true;
    } else if (from.size() != 1 || to.size() != 1) {
        // With only one bound filled there is no range yet, so just the first character of the new
        // text is judged.
        if ((text == from && to.empty()) || (text == to && from.empty()))
            free = !HasAscDesc(text.substr(0, 1));
    } else {
        const int32_t a = static_cast<unsigned char>(from[0]);
        const int32_t b = static_cast<unsigned char>(to[0]);
        if (a >= 'a' && a <= 'z' && b >= 'a' && b <= 'z') {
            // A step of 0, which StepOf gives for an unreadable field, is raised to 1, or the loop
            // would not end. From a to g by 3 looks at a, d and g; from g to a it goes the other
            // way.
            const int64_t increment = std::max<int64_t>(step, 1) * (b < a ? -1 : 1);
            for (int64_t code = a; free && (increment > 0 ? code <= b : code >= b); code += increment)
                free = !HasAscDesc(std::string(1, static_cast<char>(code)));
        }
    }
    return free;
}

int64_t NumberingSeries::StepOf(const SeriesControls& series) {
    return Count(series.step);
}

void NumberingSeries::LoadNumberings() {
    for (SeriesControls* series : {&series1, &series2}) {
        series->numbering.entries.clear();
        for (const char* key : {"cmbDecimal", "cmbAlphabetic", "cmbHexadecimal", "cmbOctal"})
            series->numbering.entries.push_back(OtherText(key));
        series->numbering.shown = 0;
    }
}

void NumberingSeries::StepChanged(SeriesControls& series, const std::string& text) {
    const Numbering system = series.System() == Numbering::Alphabetic ? Numbering::Decimal : series.System();
    // An unusable step such as 0 or a blank becomes 1, which is valid in each system.
    series.step.text = IsValidSeriesValue(text, system, false) ? text : "1";
}

void NumberingSeries::NumberingChanged(SeriesControls& series) {
    const bool alphabetic = series.System() == Numbering::Alphabetic;
    series.zeroes.enabled = !alphabetic;
    if (alphabetic)
        series.zeroes.checked = false;
    // Bounds of the old system may not be valid in the new one, as FF is not in octal, so both are
    // emptied.
    series.from.text.clear();
    series.to.text.clear();
    series.step.text = "1";
}

// The affix passed as field is left out, so its stored text does not count. Alphabetic series are
// walked by the values Parse last stored, not by the texts now in the fields; numeric series are
// not looked at.
bool NumberingSeries::TextsLackAscDesc(const TextControl* field) const {
    bool free = true;
    for (const TextControl* affix : {&txtPrefix, &txtSeparator, &txtSuffix})
        free = free && (affix == field || !HasAscDesc(affix->text));
    for (const SeriesControls* series : {&series1, &series2})
        free = free && (series->System() != Numbering::Alphabetic || EachValue(*series, [&](int64_t v) {
                            return !HasAscDesc(std::string(1, static_cast<char>(v)));
                        }));
    return free;
}

void NumberingSeries::ClearTexts() {
    for (TextControl* field :
         {&txtPrefix, &series1.from, &series1.to, &txtSeparator, &series2.from, &series2.to, &txtSuffix})
        field->text.clear();
    toldCuts_.clear();
}

void NumberingSeries::Reset() {
    ClearTexts();
    for (SeriesControls* series : {&series1, &series2}) {
        series->step.text = "1";
        series->repetitions.text = "1";
        series->repetitionCount = 1;
        series->sum.text = "0";
        series->zeroes.checked = false;
        series->numbering.shown = series->numbering.entries.empty() ? -1 : 0;
    }
}

// Fields are matched by address, so field must be a member of this object; any other gives nullptr
// and SeriesEnterPressed then moves no focus.
const char* NumberingSeries::NextField(const TextControl& field) const {
    const std::pair<const TextControl*, const char*> chain[] = {{&txtPrefix, "txtFrom1"},
                                                                {&series1.from, "txtTo1"},
                                                                {&series1.to, "txtStep1"},
                                                                {&series1.step, "txtRepetitions1"},
                                                                {&series1.repetitions, "txtSeparator"},
                                                                {&txtSeparator, "txtFrom2"},
                                                                {&series2.from, "txtTo2"},
                                                                {&series2.to, "txtStep2"},
                                                                {&series2.step, "txtRepetitions2"},
                                                                {&series2.repetitions, "txtSuffix"},
                                                                {&txtSuffix, "cmdApply"}};
    for (const auto& [from, to] : chain)
        if (from == &field)
            return to;
    return nullptr;
}

void NumberingSeries::NumberingClicked(SeriesControls& numbering) {
    if (!Host().HandlersEnabled())
        return;
    NumberingChanged(numbering);
    Host().RunSeries();
}

void NumberingSeries::ZeroesClicked(SeriesControls& numbering) {
    if (Host().HandlersEnabled() && numbering.zeroes.enabled)
        Host().RunSeries();
}

// An invalid bound is emptied and still counts as taken. Only a letter range that
// CheckRangeAscDesc refuses gives false, and the field then keeps its old text.
bool NumberingSeries::SeriesBoundChanged(SeriesControls& numbering, TextControl& field,
                                         const std::string& text) {
    if (!Host().HandlersEnabled()) {
        field.text = text;
        return true;
    }
    if (!IsValidSeriesValue(text, numbering.System(), true)) {
        field.text.clear();
        return true;
    }
    if (numbering.System() == Numbering::Alphabetic) {
        // The new text stands in for the field's stored one, which is replaced only after the
        // check.
        const std::string& from = &field == &numbering.from ? text : numbering.from.text;
        const std::string& to = &field == &numbering.to ? text : numbering.to.text;
        if (!CheckRangeAscDesc(text, from, to, StepOf(numbering))) {
            Host().TellAscDescRefusal();
            return false;
        }
    }
    field.text = text;
    return true;
}

bool NumberingSeries::AffixChanged(TextControl& field, const std::string& text) {
    if (Host().HandlersEnabled() && !Host().TakesAffix(text, field)) {
        Host().TellAscDescRefusal();
        return false;
    }
    field.text = text;
    return true;
}

void NumberingSeries::SeriesEnterPressed(TextControl& field) {
    if (&field == &series1.repetitions || &field == &series2.repetitions) {
        // Repetitions that do not pass end the step here: no series is run and the focus stays.
        if (!ValidateRepetitions(field, Host().BlockRepetitions()))
            return;
    }
    Host().RunSeries();
    if (const char* next = NextField(field))
        Host().RequestFocus(next);
}

// Without a found font the range is taken unchecked; otherwise the host decides from what
// RangeLacksAscDesc found.
bool NumberingSeries::CheckRangeAscDesc(const std::string& text, const std::string& from,
                                        const std::string& to, int64_t step) {
    if (!FontProperties.FontFound)
        return true;
    return Host().TakesRange(RangeLacksAscDesc(text, from, to, step));
}

} // namespace MarkingEditorRules
