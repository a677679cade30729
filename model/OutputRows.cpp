/*
 * Works out how far each strip of a strip element is to be produced and answers questions about
 * the result. BuildOutputRows refills OutputRows, indexed by label and then segment, and
 * OutputRowCounts, the number of strips that continue a segment's first one. GetNextOutputRow and
 * StripProduced only read these tables, so they reflect the selection and texts as they were at
 * the last build. Which texts count is decided by OutputFlags::TextProduced during the build.
 */
#include "model/OutputRows.h"

#include "data/CheckedMath.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"

#include <algorithm>

namespace Common {

namespace {

// Strips one above the other run along x; every other orientation puts them side by side.
bool StripsAbove(const SegmentRecord& segment) {
    // The first label's orientation speaks for the whole segment; a segment without labels counts
    // as side by side.
    return !segment.Labels.empty() && segment.Labels.front().Orientation == 1;
}

bool IsStripElement(const SegmentRecord& segment) {
    return !segment.ElementName.empty() && !segment.Labels.empty() &&
           segment.Labels.front().LabelType == "Strip";
}

// The number of strips after the first whose first tag begins where the one before ends.
int32_t ContinuationCount(const SegmentRecord& segment, bool above) {
    int32_t count = 0;
    for (size_t j = 1; j < segment.Labels.size(); ++j) {
        const auto& before = segment.Labels[j - 1].TagPositions;
        const auto& next = segment.Labels[j].TagPositions;
        if (before.empty() || next.empty())
            break;
        const bool meet =
            above ? before.front().Bottom == next.front().Top : before.front().Right == next.front().Left;
        // The first gap ends the count, even if later strips touch again: edges 100|100 and
        // 200|250 give 1.
        if (!meet)
            break;
        ++count;
    }
    return count;
}

// Strips along x end to the right of the marking, the others below its Top: Top 250000 gives
// 249700.
int32_t PositionAfter(const MarkingRecord& marking, bool above) {
    return above ? CheckedMath::Add(marking.Right, OutputRowOverrun)
                 : CheckedMath::Sub(marking.Top, OutputRowOverrun);
}

OutputRow RowOf(const LabelRecord& label, bool above, bool anyMarking, bool wholeStrip) {
    OutputRow row;
    const auto& markings = label.Markings;
    // Runs from the last marking to the first and stops at the first one taken. The test precedes
    // the decrement, so index 0 is still visited and an empty list is skipped.
    for (size_t k = markings.size(); k-- > 0;) {
        const auto& marking = markings[k];
        if (OutputFlags::TextProduced(marking) && (anyMarking || marking.Selected != FlagFalse)) {
            row.Used = FlagTrue;
            row.Position = PositionAfter(marking, above);
            row.LastMarking = static_cast<int32_t>(k);
            break;
        }
    }
    // Replaces the position found above by the end of the last marking, filled or not; LastMarking
    // keeps its value.
    if (wholeStrip && !markings.empty()) {
        row.WholeStrip = FlagTrue;
        row.Position = PositionAfter(markings.back(), above);
    }
    if (label.HasSeparators == FlagFalse)
        return row;
    const auto& separators = label.Separators;
    // With equal counts, separator and marking share their index, so no search by position is
    // needed.
    if (separators.size() == markings.size()) {
        row.LastSeparator = row.LastMarking;
        return row;
    }
    for (size_t s = static_cast<size_t>(row.LastMarking); s < separators.size(); ++s) {
        if ((above ? separators[s].Left : separators[s].Top) == row.Position) {
            row.LastSeparator = static_cast<int32_t>(s);
            break;
        }
    }
    return row;
}

} // namespace

void BuildOutputRows(bool allSegments, bool anyMarking, bool wholeStrip) {
    const auto& segments = CurrentBasePlateRecord().Segments;
    size_t labelRows = 1;
    for (const auto& segment : segments)
        labelRows = std::max(labelRows, segment.Labels.size());
    // Both tables are reset in full, so skipped segments and strips without markings read as not
    // produced.
    OutputRowCounts.assign(segments.size(), 0);
    OutputRows.assign(labelRows, std::vector<OutputRow>(segments.size()));
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& segment = segments[i];
        if (!IsStripElement(segment) || (!allSegments && segment.Selected == FlagFalse))
            continue;
        const bool above = StripsAbove(segment);
        OutputRowCounts[i] = ContinuationCount(segment, above);
        for (size_t j = 0; j < segment.Labels.size(); ++j) {
            if (segment.Labels[j].HasMarkings != FlagFalse)
                OutputRows[j][i] = RowOf(segment.Labels[j], above, anyMarking, wholeStrip);
        }
    }
}

bool GetNextOutputRow(int32_t segment, int32_t firstLabel, int32_t& position) {
    const auto& segments = CurrentBasePlateRecord().Segments;
    const bool known = segment >= 0 && static_cast<size_t>(segment) < segments.size() &&
                       static_cast<size_t>(segment) < OutputRowCounts.size();
    const bool above = known && StripsAbove(segments[static_cast<size_t>(segment)]);
    // The neutral start for the max or min below, and also the value the caller gets when the
    // result is false.
    position = above ? 0 : OutputRowStart;
    if (!known || firstLabel < 0)
        return false;
    const auto s = static_cast<size_t>(segment);
    // Added in 64 bits so that a large firstLabel cannot overflow.
    const int64_t last = int64_t{firstLabel} + OutputRowCounts[s];
    for (int64_t j = firstLabel; j <= last && static_cast<size_t>(j) < OutputRows.size(); ++j) {
        const OutputRow& row = OutputRows[static_cast<size_t>(j)][s];
        if (row.Used == FlagFalse && row.WholeStrip == FlagFalse)
            continue;
        // The farthest strip decides: side by side, 249700 and 180000 give 180000.
        position = above ? std::max(position, row.Position) : std::min(position, row.Position);
    }
    return above ? position >= 1 : position < OutputRowStart;
}

bool StripProduced(std::size_t segment, std::size_t label) {
    if (label >= OutputRows.size() || segment >= OutputRows[label].size())
        return false;
    const OutputRow& row = OutputRows[label][segment];
    return row.Used != FlagFalse || row.WholeStrip != FlagFalse;
}

} // namespace Common
