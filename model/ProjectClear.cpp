/*
 * Empties markings, strips and segments in place, working through the current project, base plate,
 * segment, label and marking indices. The two single-marking resets are the building blocks: the
 * tag-wide and selection-wide commands apply them to the entries they pick and then have the
 * element nodes updated. Marking arrays hold one block of tag-count entries after another, which
 * the stride arithmetic relies on.
 */
#include "model/ProjectClear.h"

#include "model/LabelComponents.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "model/TagMarking.h"
#include "model/UndoRedo.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"

namespace project {

namespace {

void UpdateCurrentElement() {
    Neighbours().UpdateElementNodes(CurrentProject, CurrentBasePlate, CurrentSegment, true);
}

// Clears the selected filled entries of every selected segment, refreshing each segment's node.
template <class Entry, class Clear> void ClearSelectedFilled(Clear&& clear) {
    ScanSelection<Entry>(
        [&](int32_t, Entry& entry) {
            // An unfilled entry is passed over, but the scan goes on: true asks for the next
            // entry.
            if (entry.Filled != FlagFalse)
                clear(entry);
            return true;
        },
        [](int32_t segment) {
            Neighbours().UpdateElementNodes(CurrentProject, CurrentBasePlate, segment, true);
        });
}

} // namespace

void RemoveText(MarkingRecord& marking) {
    marking.Lines = MarkingLines();
    TagMarking::InitMarkingFormat(marking.Format);
    marking.Filled = FlagFalse;
    marking.Matching = FlagTrue;
}

void RemoveRadialText(RadialMarkingRecord& marking) {
    marking.Lines = MarkingLines();
    TagMarking::InitRadialMarkingFormat(marking.Format);
    marking.Filled = FlagFalse;
    marking.Matching = FlagTrue;
}

void RemoveAll() {
    auto& label = CurrentLabelRecord();
    const size_t n = label.TagPositions.size();
    // Without this test a label without tags would divide by zero below, and a marking of -1 would
    // turn into a huge index.
    if (n == 0 || CurrentMarking < 0)
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: no current tag");
    // The remainder is the tag's place within a block: with 4 tags, marking 6 belongs to tag 2,
    // and the loops below visit entries 2, 6, 10 and so on.
    const auto tag = static_cast<size_t>(CurrentMarking) % n;
    if (label.HasMarkings != FlagFalse) {
        for (size_t i = tag; i < label.Markings.size(); i += n) {
            RemoveText(label.Markings[i]);
            Neighbours().ReleasePicture(label.Markings[i]);
        }
    }
    if (label.HasRadialMarkings != FlagFalse) {
        for (size_t i = tag; i < label.RadialMarkings.size(); i += n)
            RemoveRadialText(label.RadialMarkings[i]);
    }
    UpdateCurrentElement();
}

void RemoveMarkingData() {
    const bool radial = RadialMarkingMode != FlagFalse;
    // With one tag selected the current marking is reset whether or not it is filled. A current
    // marking of -1 makes at() throw.
    if (SelectedTagCount == 1) {
        auto& label = CurrentLabelRecord();
        if (radial)
            RemoveRadialText(label.RadialMarkings.at(static_cast<size_t>(CurrentMarking)));
        else
            RemoveText(label.Markings.at(static_cast<size_t>(CurrentMarking)));
        UpdateCurrentElement();
        return;
    }
    if (radial)
        ClearSelectedFilled<RadialMarkingRecord>([](RadialMarkingRecord& entry) { RemoveRadialText(entry); });
    else
        ClearSelectedFilled<MarkingRecord>([](MarkingRecord& entry) { RemoveText(entry); });
}

void RemoveStrip() {
    UndoRedo::SaveUndoState("mnuUndoRemoveStripe");
    auto& label = CurrentLabelRecord();
    label.Markings.clear();
    label.Shapes.clear();
    label.Separators.clear();
    label.HasMarkings =
        ToFlag(AddStandardMarkings(CurrentSegment, CurrentLabel, CurrentSegmentRecord().UserDefined));
    // Flags and arrays change together, because the invariant check rejects entries without their
    // flag.
    label.HasShapes = FlagFalse;
    label.HasSeparators = FlagFalse;
    UpdateCurrentElement();
}

void RemoveElement() {
    Messages::Guard("Project.RemoveElement", [] {
        UndoRedo::SaveUndoState("mnuUndoRemoveElement");
        auto& segment = CurrentSegmentRecord();
        // An empty element name is what marks a segment as free, and a free segment must not keep
        // labels.
        segment.ElementName.clear();
        segment.Matching = FlagTrue;
        segment.FixtureID = 0;
        segment.UserDefined = FlagFalse;
        segment.ManufacturerName.clear();
        segment.Labels.clear();
        segment.Engraving = EngravingParameters();
        // The labels are gone, so these indices would point into an emptied array; they are reset
        // before the node calls.
        CurrentLabel = -1;
        CurrentTag = -1;
        CurrentMarking = -1;
        Neighbours().SetElementNodeImage(CurrentProject, CurrentBasePlate, CurrentSegment);
        Neighbours().RemoveElementNode(true);
    });
}

} // namespace project
