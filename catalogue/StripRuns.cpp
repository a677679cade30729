/*
 * Does the arithmetic of a divided strip on plain values, without changing a record. Runs are
 * rebuilt from a label's separators, then grow and shrink by AddRun and RemoveRun, which move a
 * run's length between remaining and used so that their sum stays the same. Typed text passes
 * CheckInput before it becomes a run, and the control states are derived afresh from the runs.
 */
#include "catalogue/StripRuns.h"

#include "model/TagMarking.h"
#include "shell/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace StripLayout {

namespace {

// The text as a whole 32-bit number, a fraction to the nearest (halves to even).
std::optional<int32_t> WholeNumber(const std::string& text) {
    const std::optional<double> value = NumberText::Parse(text);
    if (!value)
        return std::nullopt;
    const double whole = std::nearbyint(*value);
    // Tested while still a double, because casting a value outside the range of int32_t is
    // undefined.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

int64_t Length(const Run& run) {
    // Widened before multiplying: 100000 x 32767 is 3276700000, more than 32 bits hold.
    return static_cast<int64_t>(run.width) * run.count;
}

bool WithinLabelLimit(const Runs& runs, int32_t count) {
    return static_cast<int64_t>(runs.labelCount) + count <= MaxLabelCount;
}

} // namespace

int64_t ToWidthStep(int64_t micrometres) {
    int64_t steps = micrometres / WidthStep;
    int64_t rest = micrometres % WidthStep;
    // Division truncates toward zero, so a negative rest is moved up into 0 to 9: -15 gives -1 and
    // -5, then -2 and 5, and the tie stays at the even -2, giving -20.
    if (rest < 0) {
        rest += WidthStep;
        --steps;
    }
    // A tie goes up only from an odd step: 25 becomes 20, 35 becomes 40.
    if (rest * 2 > WidthStep || (rest * 2 == WidthStep && steps % 2 != 0))
        ++steps;
    return steps * WidthStep;
}

std::string MillimetreText(int64_t micrometres) {
    return NumberText::Format(static_cast<double>(micrometres) / 1000.0, 2);
}

Runs FromSeparators(const LabelRecord& label, int32_t labelWidth, int32_t labelHeight) {
    const bool alongX = label.Orientation == 1;
    const int64_t length = alongX ? labelWidth : labelHeight;
    Runs runs;
    const auto& separators = label.Separators;
    if (!IsSet(label.HasSeparators) || separators.empty() || label.TagPositions.empty()) {
        runs.remaining = ToWidthStep(length);
        return runs;
    }
    const TagPosition& tag = label.TagPositions.front();
    // The distance of separator k from the start edge.
    const auto distance = [&](std::size_t k) -> int64_t {
        // Mirrors AddSeparators: measured from Left along x, otherwise from Bottom toward smaller
        // values.
        return alongX ? int64_t{separators[k].Left} - tag.Left : int64_t{tag.Bottom} - separators[k].Top;
    };
    int64_t previous = 0;
    std::optional<int64_t> pieceOfRun;
    for (std::size_t k = 0; k < separators.size(); ++k) {
        const int64_t piece = distance(k) - previous;
        previous = distance(k);
        // An empty pieceOfRun equals no length, so the first piece opens a row. Pieces are
        // compared before rounding: 12000, 12000 and 12004 give two rows, 12000 x 2 and 12000 x 1.
        if (pieceOfRun == piece) {
            ++runs.rows.back().count;
            continue;
        }
        pieceOfRun = piece;
        runs.rows.push_back({static_cast<int32_t>(ToWidthStep(piece)), 1});
    }
    runs.labelCount = static_cast<int32_t>(separators.size());
    // Taken from the last separator, not from the rounded widths: 36004 for the pieces above.
    runs.used = previous;
    runs.remaining = length - previous;
    return runs;
}

Run Proposal(const Runs& runs) {
    if (runs.remaining <= 0)
        return {0, 0};
    // A remainder of 4 rounds to a width of 0, a proposal that AddRun refuses.
    return {static_cast<int32_t>(ToWidthStep(runs.remaining)), 1};
}

int32_t LabelMargin(const SegmentRecord& segment, const LabelRecord& label) {
    if (IsSet(segment.UserDefined) && (label.Left < 0 || label.Top < 0))
        return TagMarking::UserElementUsableAreaMargin;
    return TagMarking::UsableAreaMargin;
}

int32_t MinimumWidth(int32_t margin) {
    return 2 * margin + 1000;
}

Entry CheckInput(const std::string& widthText, const std::string& countText, const Runs& runs) {
    Entry entry;
    const std::optional<double> width = NumberText::Parse(widthText);
    const std::optional<int32_t> count = WholeNumber(countText);
    if (!width || !count)
        return entry;
    // Rounding to two decimals comes first, so that the run matches the text shown: 12.344 becomes
    // 12.34, then 12340. The outer rounding removes the floating-point residue of the
    // multiplication.
    const double micrometres = std::nearbyint(NumberText::RoundDecimals(*width, 2) * 1000.0);
    if (micrometres <= 0 || *count < 1 || !WithinLabelLimit(runs, *count))
        return entry;
    entry.widthText = NumberText::Format(*width, 2);
    // A width beyond any strip cannot fit; it is not taken as a number of micrometres.
    if (micrometres > static_cast<double>(runs.remaining)) {
        // The run stays at zero here, while the verdict below is given with the run filled in.
        entry.verdict = EntryVerdict::DoesNotFit;
        return entry;
    }
    entry.run = {static_cast<int32_t>(micrometres), *count};
    // One label may fit where the run does not: 3 x 12500 is 37500, too long for a remaining
    // 30000.
    entry.verdict = Length(entry.run) > runs.remaining ? EntryVerdict::DoesNotFit : EntryVerdict::Accepted;
    return entry;
}

bool AddRun(Runs& runs, std::size_t index, const Run& run) {
    if (run.width <= 0 || run.count <= 0 || !WithinLabelLimit(runs, run.count) ||
        Length(run) > runs.remaining)
        return false;
    // An index past the end is cut to the number of rows and so appends.
    runs.rows.insert(runs.rows.begin() + static_cast<std::ptrdiff_t>(std::min(index, runs.rows.size())), run);
    runs.labelCount += run.count;
    runs.used += Length(run);
    runs.remaining -= Length(run);
    return true;
}

void RemoveRun(Runs& runs, std::size_t row) {
    if (row >= runs.rows.size())
        return;
    const Run run = runs.rows[row];
    runs.labelCount -= run.count;
    runs.used -= Length(run);
    runs.remaining += Length(run);
    runs.rows.erase(runs.rows.begin() + static_cast<std::ptrdiff_t>(row));
}

ControlStates Controls(const Runs& runs, int selectedRow, bool isDesignerBasePlate) {
    ControlStates states;
    // With 4 micrometres left the entry boxes stay enabled while add is off, since that remainder
    // rounds to 0.
    states.entries = runs.remaining > 0;
    // Add follows the remaining length as shown, in hundredths.
    states.add = ToWidthStep(runs.remaining) > 0;
    states.insertRemove = selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < runs.rows.size();
    states.saveAs = isDesignerBasePlate;
    return states;
}

} // namespace StripLayout
