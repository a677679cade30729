#include "markingeditor/MarkingEditor.h"

#include "data/CheckedMath.h"
#include "data/DatabaseFontProperties.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingLineCuts.h"
#include "model/ProjectState.h"
#include "platform/pump/Pump.h"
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
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (base == 10)
        return value <= INT32_MAX ? std::optional<int64_t>(static_cast<int64_t>(value)) : std::nullopt;
    if (value > UINT32_MAX)
        return std::nullopt;
    return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Digits(int64_t value, int32_t base) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    std::string text(buffer, end);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The values of the series in order, to visit(value) until it returns false.
template <class Visit> bool EachValue(const SeriesControls& series, Visit&& visit) {
    for (int64_t v = series.first; series.increment > 0 ? v <= series.last : v >= series.last;
         v += series.increment)
        if (!visit(v))
            return false;
    return true;
}

int64_t Count(const TextControl& field) {
    int64_t value = 0;
    const auto [end, error] =
        std::from_chars(field.text.data(), field.text.data() + field.text.size(), value);
    return error == std::errc() && end == field.text.data() + field.text.size() ? value : 0;
}

} // namespace

bool MarkingEditor::IsValidSeriesValue(const std::string& text, Numbering numbering, bool allowZero) {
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
    if (!MarkingEditor::IsValidSeriesValue(series.from.text, system, true) ||
        !MarkingEditor::IsValidSeriesValue(series.to.text, system, true) ||
        !MarkingEditor::IsValidSeriesValue(series.step.text, stepSystem, false)) {
        series.sum.text = "0";
        return Parsed::Invalid;
    }
    series.increment = *NumberOf(series.step.text, stepSystem);
    if (system == Numbering::Alphabetic) {
        const unsigned char from = static_cast<unsigned char>(series.from.text[0]);
        const unsigned char to = static_cast<unsigned char>(series.to.text[0]);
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
    series.digits =
        static_cast<int16_t>(series.last < series.first ? series.from.text.size() : series.to.text.size());
    series.sum.text = std::to_string((series.last - series.first) / series.increment + 1);
    return Parsed::Ok;
}

} // namespace

bool MarkingEditor::ParseSeries() {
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
    return series2.from.text.empty() && series2.to.text.empty();
}

int64_t MarkingEditor::SeriesRows() const {
    const int64_t rows = Count(series1.sum) * series1.repetitionCount;
    return series2.digits > 0 ? rows * Count(series2.sum) * series2.repetitionCount : rows;
}

std::string MarkingEditor::SeriesValueText(const SeriesControls& series, int64_t value) const {
    if (series.System() == Numbering::Alphabetic)
        return std::string(1, static_cast<char>(value));
    std::string text = Digits(value, BaseOf(series.System()));
    const size_t width = series.zeroes.checked ? std::min<size_t>(static_cast<size_t>(series.digits), 10) : 1;
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

void MarkingEditor::GenerateSeries() {
    const LongRuns::Run run(runs);
    grid.SetRows(rowCount + 1);
    grid.matchingFlags.assign(static_cast<size_t>(grid.fgdPreview.Rows()), false);
    int32_t row = 1;
    const auto stopped = [this] {
        Pump::DoEvents(Pump::Purpose::ServeStop);
        if (!runs.stopRequested)
            return false;
        grid.Clear();
        grid.gridVisible = true;
        return true;
    };
    // Boxes that hold long texts together can make a text longer than a marking line.
    project::MarkingLineCuts cuts;
    const auto write = [&](std::string text) {
        cuts.Bound(text, [&] { return project::CutPlace{{"msgCutRow", std::to_string(row)}}; });
        if (row < grid.fgdPreview.Rows())
            grid.fgdPreview.SetCell(row, seriesLine, text);
        ++row;
    };
    const int64_t repetitions1 = series1.repetitionCount;
    const int64_t repetitions2 = series2.repetitionCount;
    EachValue(series1, [&](int64_t outer) {
        for (int64_t k = 0; k < repetitions1; ++k) {
            const std::string first = txtPrefix.text + SeriesValueText(series1, outer);
            if (stopped())
                return false;
            if (series2.digits == 0) {
                write(first + txtSuffix.text);
                continue;
            }
            const bool done = EachValue(series2, [&](int64_t inner) {
                for (int64_t m = 0; m < repetitions2; ++m) {
                    write(first + txtSeparator.text + SeriesValueText(series2, inner) + txtSuffix.text);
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
    if (!runs.stopRequested)
        cuts.Tell({"msgSeriesTextsCut", {}});
}

std::optional<int64_t> MarkingEditor::RepetitionCount(const TextControl& field,
                                                      const std::string& text) const {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (number >= 2147483647.5)
        return std::nullopt;
    const int64_t n = CheckedMath::Round(number);
    if (n < 1)
        return std::nullopt;
    // The text rows the count gives with the other counts as they stand.
    const int64_t sum1 = Count(series1.sum);
    const int64_t sum2 = Count(series2.sum);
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

bool MarkingEditor::ValidateRepetitions(TextControl& field) {
    const std::optional<int64_t> n = RepetitionCount(field, field.text);
    if (!n)
        return false;
    field.text = std::to_string(*n);
    for (SeriesControls* series : {&series1, &series2})
        if (&field == &series->repetitions)
            series->repetitionCount = *n;
    return true;
}

void MarkingEditor::SeriesRepetitionsChanged(SeriesControls& series, const std::string& text) {
    series.repetitions.text = text;
    if (const std::optional<int64_t> n = RepetitionCount(series.repetitions, text))
        series.repetitionCount = *n;
}

// Stores whether every held text lacks ascenders and descenders; True when the change may stand.
bool MarkingEditor::AscDescResult(bool scanFree, bool heldFree) {
    const bool radial = RadialMarkingMode != FlagFalse;
    const int32_t height = radial ? WorkingRadialMarkingFormat.FontHeight : WorkingMarkingFormat.FontHeight;
    const int32_t limit = working.AscDescLimit();
    if (!scanFree && height > limit)
        return false;
    if (heldFree != working.versalHeightsOption) {
        working.versalHeightsOption = heldFree;
        // The gap the refreshed list shows is the gap the texts are laid out with.
        working.RefreshLineDistances();
        LineDistanceChosen();
    }
    return true;
}

bool MarkingEditor::CheckTextAscDesc(const std::string& text) {
    return CheckTextAscDescFeeding(
        text, [](int32_t, int32_t) { return false; }, nullptr);
}

bool MarkingEditor::CheckTextAscDescFeeding(const std::string& text,
                                            const std::function<bool(int32_t, int32_t)>& fed,
                                            const TextControl* field) {
    if (!FontProperties.FontFound)
        return true;
    const bool free = !HasAscDesc(text);
    bool heldFree = free;
    for (int32_t r = 1; heldFree && r < grid.fgdPreview.Rows(); ++r)
        for (int32_t c = 1; heldFree && c <= LineCount(); ++c)
            heldFree = fed(r, c) || !HasAscDesc(grid.fgdPreview.Cell(r, c));
    if (rowCount != 0) {
        for (const TextControl* affix : {&txtPrefix, &txtSeparator, &txtSuffix})
            heldFree = heldFree && (affix == field || !HasAscDesc(affix->text));
        for (const SeriesControls* series : {&series1, &series2})
            heldFree =
                heldFree && (series->System() != Numbering::Alphabetic || EachValue(*series, [&](int64_t v) {
                                 return !HasAscDesc(std::string(1, static_cast<char>(v)));
                             }));
    }
    return AscDescResult(free, heldFree);
}

bool MarkingEditor::CheckRangeAscDesc(const std::string& text, const std::string& from, const std::string& to,
                                      int64_t step) {
    if (!FontProperties.FontFound)
        return true;
    bool free = true;
    if (text.empty()) {
        free = true;
    } else if (from.size() != 1 || to.size() != 1) {
        if ((text == from && to.empty()) || (text == to && from.empty()))
            free = !HasAscDesc(text.substr(0, 1));
    } else {
        const int32_t a = static_cast<unsigned char>(from[0]);
        const int32_t b = static_cast<unsigned char>(to[0]);
        if (a >= 'a' && a <= 'z' && b >= 'a' && b <= 'z') {
            const int64_t increment = std::max<int64_t>(step, 1) * (b < a ? -1 : 1);
            for (int64_t code = a; free && (increment > 0 ? code <= b : code >= b); code += increment)
                free = !HasAscDesc(std::string(1, static_cast<char>(code)));
        }
    }
    bool heldFree = free;
    for (int32_t r = 1; heldFree && r < grid.fgdPreview.Rows(); ++r)
        for (int32_t c = 1; heldFree && c <= LineCount(); ++c)
            heldFree = !HasAscDesc(grid.fgdPreview.Cell(r, c));
    return AscDescResult(free, heldFree);
}

bool MarkingEditor::CheckGridAscDesc() {
    if (!FontProperties.FontFound)
        return true;
    bool free = true;
    for (int32_t r = 1; free && r < grid.fgdPreview.Rows(); ++r)
        for (int32_t c = 1; free && c <= LineCount(); ++c)
            free = !HasAscDesc(grid.fgdPreview.Cell(r, c));
    return AscDescResult(free, free);
}

void MarkingEditor::SeriesLineClicked(int32_t index) {
    if (!eventsEnabled)
        return;
    const auto i = static_cast<size_t>(index);
    const bool ticked = chkSeries[i].checked;
    for (int32_t k = 0; k < LineCount(); ++k)
        chkSeries[static_cast<size_t>(k)].enabled = !ticked || k == index;
    if (ticked) {
        sstMarking.enabled[SeriesTab] = true;
        if (lastFocusedField == &txtSingle[i])
            lastFocusedField = nullptr;
        txtSingle[i] = TextControl{"", false, Background::ButtonFace};
        const int32_t previous = sstMarking.shown;
        sstMarking.shown = SeriesTab;
        TabClicked(previous);
        seriesLine = index + 1;
        RunSeries();
        return;
    }
    sstMarking.enabled[SeriesTab] = false;
    for (TextControl* field :
         {&txtPrefix, &series1.from, &series1.to, &txtSeparator, &series2.from, &series2.to, &txtSuffix})
        field->text.clear();
    txtSingle[i].enabled = true;
    txtSingle[i].background = Background::Window;
    focusRequest = "txtSingle" + std::to_string(index);
    seriesLine = 0;
    RebuildSingleRows();
}

void MarkingEditor::GiveUpSeries() {
    if (sstMarking.shown == SeriesTab)
        sstMarking.shown = 0;
    {
        const FlagOnExit events(eventsEnabled, true);
        eventsEnabled = false;
        sstMarking.enabled[SeriesTab] = false;
        for (TextControl* field :
             {&txtPrefix, &txtSeparator, &txtSuffix, &series1.from, &series1.to, &series2.from, &series2.to})
            field->text.clear();
        for (SeriesControls* series : {&series1, &series2}) {
            series->step.text = "1";
            series->repetitions.text = "1";
            series->repetitionCount = 1;
            series->sum.text = "0";
            series->zeroes.checked = false;
            series->numbering.shown = series->numbering.entries.empty() ? -1 : 0;
        }
    }
    seriesLine = 0;
    RebuildSingleRows();
}

void MarkingEditor::NumberingClicked(SeriesControls& series) {
    if (!eventsEnabled)
        return;
    const bool alphabetic = series.System() == Numbering::Alphabetic;
    series.zeroes.enabled = !alphabetic;
    if (alphabetic)
        series.zeroes.checked = false;
    series.from.text.clear();
    series.to.text.clear();
    series.step.text = "1";
    RunSeries();
}

void MarkingEditor::ZeroesClicked(SeriesControls& series) {
    if (eventsEnabled && series.zeroes.enabled)
        RunSeries();
}

bool MarkingEditor::SeriesBoundChanged(SeriesControls& series, TextControl& field, const std::string& text) {
    if (!eventsEnabled) {
        field.text = text;
        return true;
    }
    if (!IsValidSeriesValue(text, series.System(), true)) {
        field.text.clear();
        return true;
    }
    if (series.System() == Numbering::Alphabetic) {
        const std::string& from = &field == &series.from ? text : series.from.text;
        const std::string& to = &field == &series.to ? text : series.to.text;
        if (!CheckRangeAscDesc(text, from, to, Count(series.step))) {
            Messages::ShowMessage("msg065");
            return false;
        }
    }
    field.text = text;
    return true;
}

void MarkingEditor::StepChanged(SeriesControls& series, const std::string& text) {
    const Numbering system = series.System() == Numbering::Alphabetic ? Numbering::Decimal : series.System();
    series.step.text = IsValidSeriesValue(text, system, false) ? text : "1";
}

bool MarkingEditor::AffixChanged(TextControl& field, const std::string& text) {
    if (!eventsEnabled) {
        field.text = text;
        return true;
    }
    if (!CheckTextAscDescFeeding(
            text, [](int32_t, int32_t) { return false; }, &field)) {
        Messages::ShowMessage("msg065");
        return false;
    }
    field.text = text;
    return true;
}

void MarkingEditor::SeriesEnterPressed(TextControl& field) {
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
    if (&field == &series1.repetitions || &field == &series2.repetitions) {
        if (!ValidateRepetitions(field))
            return;
    }
    RunSeries();
    for (const auto& [from, to] : chain)
        if (from == &field)
            focusRequest = to;
}

} // namespace MarkingEditorRules
