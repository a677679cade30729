/*
 * Inserts or deletes a tag by moving contents between existing entries, with the same templates
 * for straight and radial markings. Shift and Delete let FindRun collect the positions, save an
 * undo step, move the contents one entry along, empty the entry left over and let FinishRun update
 * the element nodes. The current position and the selection range must be set beforehand, because
 * they determine the run.
 */
#include "model/ProjectTags.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectClear.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "model/TagMarking.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"

#include <algorithm>
#include <vector>

namespace project {

namespace {

using TagMarking::RunPosition;

template <class Entry> Entry& EntryAt(const RunPosition& position) {
    auto& label = CurrentBasePlateRecord()
                      .Segments.at(static_cast<size_t>(position.Segment))
                      .Labels.at(static_cast<size_t>(position.Label));
    return EntriesOf<Entry>(label).at(static_cast<size_t>(position.Marking));
}

template <class Entry> void MoveContent(const Entry& source, Entry& target) {
    if constexpr (std::is_same_v<Entry, MarkingRecord>)
        SetMarking(source, target);
    else
        SetRadialMarking(source, target);
}

template <class Entry> void Empty(Entry& entry) {
    if constexpr (std::is_same_v<Entry, MarkingRecord>) {
        RemoveText(entry);
        Neighbours().ReleasePicture(entry);
    } else {
        RemoveRadialText(entry);
    }
}

// The run from the current marking up to the free entry that ends it, or the whole walk; found says
// which.
struct Run {
    std::vector<RunPosition> positions;
    bool found = false;
};

Run FindRun() {
    Run run;
    run.positions = TagMarking::WalkRun(SelectionFirst, SelectionLast);
    int32_t segment = 0;
    int32_t label = 0;
    int32_t marking = 0;
    run.found = TagMarking::FindFreeMarking(SelectionFirst, SelectionLast, segment, label, marking);
    if (run.found) {
        // The free entry must be among the walked positions, because end + 1 needs a real element.
        // It stays as the last position of the run: Shift fills it, Delete drops it again.
        const auto end =
            std::find(run.positions.begin(), run.positions.end(), RunPosition{segment, label, marking});
        run.positions.erase(end + 1, run.positions.end());
    }
    return run;
}

void FinishRun(const std::vector<RunPosition>& positions) {
    // The last position supplies the upper bound, so positions must not be empty. With current
    // segment 2 and a last position in segment 4, nodes 2, 3 and 4 are updated.
    for (int32_t s = CurrentSegment; s <= positions.back().Segment; ++s)
        Neighbours().UpdateElementNode(CurrentProject, CurrentBasePlate, s);
    CurrentProjectRecord().Modified = FlagTrue;
}

template <class Entry> void Shift() {
    const Run run = FindRun();
    if (run.positions.empty())
        return;
    // Without a free entry nothing moves, since the last text would have nowhere to go. Returning
    // before SaveUndoState also keeps a refused insertion out of the undo steps.
    if (!run.found) {
        if (run.positions.back().Marking == SelectionLast && TagMarking::IsOccupied(run.positions.back()))
            Messages::ShowMessage("msg081");
        return;
    }
    UndoRedo::SaveUndoState("mnuUndoInsertTag");
    // Runs backwards so that each entry is read before it is overwritten: A, B, C and a free entry
    // become A, A, B, C, and emptying the first one opens the gap.
    for (size_t i = run.positions.size() - 1; i > 0; --i)
        MoveContent(EntryAt<Entry>(run.positions[i - 1]), EntryAt<Entry>(run.positions[i]));
    Empty(EntryAt<Entry>(run.positions.front()));
    FinishRun(run.positions);
}

template <class Entry> void Delete() {
    Run run = FindRun();
    if (run.positions.empty())
        return;
    // A run without a free entry can still be closed up when it is occupied at SelectionLast; its
    // last position is then the one emptied.
    if (!run.found &&
        (run.positions.back().Marking != SelectionLast || !TagMarking::IsOccupied(run.positions.back())))
        return;
    UndoRedo::SaveUndoState("mnuUndoDeleteTag");
    if (run.found)
        run.positions.pop_back(); // the walk ends on the last occupied entry
    EntryAt<Entry>(run.positions.front()).Selected = FlagFalse;
    // Runs forwards, opposite to Shift: A, B, C become B, C, C, and emptying the last one leaves
    // B, C and a free entry.
    for (size_t i = 1; i < run.positions.size(); ++i)
        MoveContent(EntryAt<Entry>(run.positions[i]), EntryAt<Entry>(run.positions[i - 1]));
    Empty(EntryAt<Entry>(run.positions.back()));
    FinishRun(run.positions);
}

// The lines a copy takes: those of the source's line count, or all of an empty source (a reset
// format counts no lines), so that no text is left behind in an empty marking.
template <class Entry> int32_t CopiedLines(const Entry& source) {
    if (source.Filled == FlagFalse)
        return MarkingLineCount;
    // The clamp bounds the copy_n calls of both setters: a count of -1 copies no line, and one
    // above MarkingLineCount copies just that many.
    return std::clamp<int32_t>(source.Format.LineCount, 0, MarkingLineCount);
}

} // namespace

void SetMarking(const MarkingRecord& source, MarkingRecord& target) {
    target.Filled = source.Filled;
    target.Matching = source.Matching;
    target.HasPicture = source.HasPicture;
    target.Format = source.Format;
    if (source.HasPicture != FlagFalse)
        Neighbours().TransferPicture(source, target);
    else
        Neighbours().ReleasePicture(target);
    std::copy_n(source.Lines.begin(), CopiedLines(source), target.Lines.begin());
}

void SetRadialMarking(const RadialMarkingRecord& source, RadialMarkingRecord& target) {
    target.Filled = source.Filled;
    target.Matching = source.Matching;
    target.Format = source.Format;
    std::copy_n(source.Lines.begin(), CopiedLines(source), target.Lines.begin());
}

void ShiftTags() {
    Shift<MarkingRecord>();
}

void ShiftTagsRadial() {
    Shift<RadialMarkingRecord>();
}

void DeleteTag() {
    Delete<MarkingRecord>();
}

void DeleteTagRadial() {
    Delete<RadialMarkingRecord>();
}

} // namespace project
