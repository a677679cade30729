/*
 * Lists the markings reachable from the current one, looks for a free one among them, and
 * lengthens an endless label by further tags. WalkRun fixes the order of positions, IsOccupied
 * judges one position, and FindFreeMarking combines the two. AddEndlessTags works on the first
 * label of the first segment: it settles the growth, extends the tag positions, corrects the
 * current marking and the selection, then extends the component arrays through GrowComponents.
 * Those arrays hold one block of tags per number, so a longer block shifts the blocks after it.
 */
#include "model/TagMarking.h"

#include "data/CheckedMath.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace TagMarking {

namespace {

// The component array moved to newCount tags per number: numbers x oldCount entries become numbers x
// newCount, the old tags of each number first; every new tag's entry is made by newEntry from the
// entry column places before it (of the same number) and the number's index.
template <class Entry, class NewEntry>
void GrowComponents(std::vector<Entry>& entries, size_t oldCount, size_t newCount, size_t column,
                    NewEntry&& newEntry) {
    const auto numbers = static_cast<size_t>(
        std::nearbyint(static_cast<double>(entries.size()) / static_cast<double>(oldCount)));
    // With 0 numbers the start value numbers - 1 below would wrap round to a huge index.
    if (numbers == 0)
        return;
    entries.resize(numbers * newCount);
    // Blocks move last to first, and each from its end, so no entry is overwritten before it has
    // moved. With 2 numbers growing from 4 to 6 tags, entry 7 goes to 9, 6 to 8, 5 to 7 and 4 to
    // 6; block 0 stays in place.
    for (size_t c = numbers - 1; c >= 1; --c) {
        for (size_t i = oldCount * (c + 1); i-- > oldCount * c;)
            entries[i + (newCount - oldCount) * c] = entries[i];
    }
    for (size_t c = 0; c < numbers; ++c) {
        // Ascending order matters once the growth exceeds one column: with 2 tags per column and 4
        // old tags, tag 6 is built from tag 4, which this loop has just made.
        for (size_t t = oldCount; t < newCount; ++t)
            entries[newCount * c + t] = newEntry(entries[newCount * c + t - column], c);
    }
}

// A copy of the entry one column to the right.
template <class Entry> Entry MovedRight(const Entry& entry, int32_t pitch) {
    Entry moved = entry;
    if constexpr (std::is_same_v<Entry, RadialMarkingRecord>) {
        for (int32_t* x : {&moved.CenterX, &moved.InnerLeft, &moved.InnerRight, &moved.OuterLeft,
                           &moved.OuterRight, &moved.StartX, &moved.EndX})
            *x = CheckedMath::Add(*x, pitch);
    } else {
        moved.Left = CheckedMath::Add(moved.Left, pitch);
        moved.Right = CheckedMath::Add(moved.Right, pitch);
    }
    return moved;
}

} // namespace

// The current label starts at CurrentMarking, later labels of the same name at first. With first
// 0, last 3 and CurrentMarking 2, the current label gives 2 and 3, the next one 0 to 3.
std::vector<RunPosition> WalkRun(int32_t first, int32_t last) {
    const auto& segments = CurrentBasePlateRecord().Segments;
    const auto& currentSegment = segments.at(static_cast<size_t>(CurrentSegment));
    const auto& currentLabel = currentSegment.Labels.at(static_cast<size_t>(CurrentLabel));
    const bool radial = RadialMarkingMode != FlagFalse;
    std::vector<RunPosition> run;
    const auto add = [&](size_t s, size_t l, int32_t from) {
        const auto& label = segments[s].Labels[l];
        const auto entries =
            static_cast<int32_t>(radial ? label.RadialMarkings.size() : label.Markings.size());
        // A negative start is raised to 0 and last is cut to the entries present, so a label
        // without entries adds nothing.
        for (int32_t m = std::max(from, 0); m <= std::min(last, entries - 1); ++m)
            run.push_back({static_cast<int32_t>(s), static_cast<int32_t>(l), m});
    };
    const auto segment = static_cast<size_t>(CurrentSegment);
    const auto& currentLabels = currentSegment.Labels;
    add(segment, static_cast<size_t>(CurrentLabel), CurrentMarking);
    for (auto l = static_cast<size_t>(CurrentLabel) + 1; l < currentLabels.size(); ++l) {
        if (currentLabels[l].LabelName == currentLabel.LabelName)
            add(segment, l, first);
    }
    if (currentLabel.HasLayout != FlagFalse)
        return run;
    for (size_t s = segment + 1; s < segments.size(); ++s) {
        // Another element name ends the run, even if the old name returns in a later segment.
        if (segments[s].ElementName != currentSegment.ElementName)
            break;
        const auto& labels = segments[s].Labels;
        for (size_t l = 0; l < labels.size(); ++l) {
            if (labels[l].LabelName != currentLabel.LabelName)
                continue;
            if (labels[l].HasLayout != FlagFalse)
                return run;
            add(s, l, first);
        }
    }
    return run;
}

bool IsOccupied(const RunPosition& position) {
    const auto& label = CurrentBasePlateRecord()
                            .Segments.at(static_cast<size_t>(position.Segment))
                            .Labels.at(static_cast<size_t>(position.Label));
    const auto m = static_cast<size_t>(position.Marking);
    if (RadialMarkingMode != FlagFalse)
        return label.RadialMarkings.at(m).Filled != FlagFalse;
    return label.Markings.at(m).Filled != FlagFalse || label.Markings.at(m).HasPicture != FlagFalse;
}

// Returns the first free position directly behind an occupied one; the very first position of the
// run never qualifies, since nothing precedes it. The three outputs are written at each step, so
// after false they hold the last position walked, or their old values if the run was empty.
bool FindFreeMarking(int32_t first, int32_t last, int32_t& segment, int32_t& label, int32_t& marking) {
    bool previousOccupied = false;
    for (const RunPosition& position : WalkRun(first, last)) {
        segment = position.Segment;
        label = position.Label;
        marking = position.Marking;
        const bool occupied = IsOccupied(position);
        if (!occupied && previousOccupied)
            return true;
        previousOccupied = occupied;
    }
    return false;
}

void AddEndlessTags(int32_t required, int32_t available, bool exact) {
    auto& label = CurrentBasePlateRecord().Segments.at(0).Labels.at(0);
    const int32_t k = label.VCount;
    const auto oldCount = static_cast<int32_t>(label.TagPositions.size());
    if (k < 1)
        throw AppError(ErrDivisionByZero, "Division by zero");
    // The first new tag reads its left neighbour at index oldCount - k, so one full column must
    // already exist.
    if (oldCount < k)
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: TagPositions");
    int32_t grow = CheckedMath::Sub(required, available);
    // Rounds up to whole columns and adds a full one when grow already divides: with k = 4, a grow
    // of 5 becomes 8, and 8 becomes 12. A grow of -3 still gives 4, while -4 gives 0 and returns
    // below.
    if (!exact)
        grow = CheckedMath::Sub(CheckedMath::Add(grow, k), grow % k);
    // A growth below 0 would shrink the arrays and lose tags.
    if (grow <= 0)
        return;
    const int32_t newCount = CheckedMath::Add(oldCount, grow);
    const auto uOld = static_cast<size_t>(oldCount);
    const auto uNew = static_cast<size_t>(newCount);
    const auto column = static_cast<size_t>(k);
    const int32_t pitch = label.HPitch;

    label.TagPositions.resize(uNew);
    for (size_t t = uOld; t < uNew; ++t) {
        label.TagPositions[t] = MovedRight(label.TagPositions[t - column], pitch);
        label.TagPositions[t].Selected = FlagFalse;
        label.TagPositions[t].Filled = FlagFalse;
    }
    if (!label.Markings.empty() && !exact) {
        // The current marking's text field: its block of the marking array.
        const int32_t block = CurrentMarking >= 0 ? CurrentMarking / oldCount : 0;
        // Each block before the current one becomes longer by grow. With 8 old tags, a growth of 4
        // and CurrentMarking 10, block is 1 and the index becomes 14, still tag 2 of its block.
        const int32_t shift = CheckedMath::Mul(grow, block);
        CurrentMarking = CheckedMath::Add(CurrentMarking, shift);
        SelectionFirst = CheckedMath::Add(SelectionFirst, shift);
        SelectionLast = CheckedMath::Add(SelectionLast, CheckedMath::Add(shift, grow));
        SelectedTagCount = CheckedMath::Add(SelectedTagCount, grow);
    }
    const Flag selectNew = ToFlag(!exact && required >= 1);
    GrowComponents(label.Markings, uOld, uNew, column, [&](const MarkingRecord& before, size_t) {
        // A fresh record rather than a copy: the number and the box come from the left neighbour,
        // but not its content.
        MarkingRecord entry;
        entry.MarkingNo = before.MarkingNo;
        entry.Selected = selectNew;
        entry.Filled = FlagFalse;
        entry.Matching = FlagTrue;
        entry.HasPicture = FlagFalse;
        entry.Left = CheckedMath::Add(before.Left, pitch);
        entry.Right = CheckedMath::Add(before.Right, pitch);
        entry.Top = before.Top;
        entry.Bottom = before.Bottom;
        entry.Picture.PictureIndex = -1;
        return entry;
    });
    const auto moved = [&](const auto& before, size_t) { return MovedRight(before, pitch); };
    GrowComponents(label.Shapes, uOld, uNew, column, moved);
    GrowComponents(label.Separators, uOld, uNew, column, moved);
    // Endless labels are placed without radial markings and drillings; any there keep the index rule.
    GrowComponents(label.RadialMarkings, uOld, uNew, column, [&](const RadialMarkingRecord& before, size_t) {
        RadialMarkingRecord entry = MovedRight(before, pitch);
        entry.Selected = FlagFalse;
        entry.Filled = FlagFalse;
        entry.Matching = FlagTrue;
        entry.Lines = MarkingLines();
        return entry;
    });
    GrowComponents(label.Drillings, uOld, uNew, column, moved);

    // The last tag in use is capped at the last index of HCount x VCount tags: with 5 x 4, a value
    // of 15 grown by 8 stops at 19.
    const int32_t oneView = CheckedMath::Sub(CheckedMath::Mul(label.HCount, label.VCount), 1);
    label.LastTagInUse = CheckedMath::To16(std::min(CheckedMath::Add(label.LastTagInUse, grow), oneView));
    ModelNeighbours::Current().RefreshEndlessCount();
    ModelNeighbours::Current().RefreshScrollBars();
}

} // namespace TagMarking
