/*
 * Computes the width and height available to text, for one given marking, for each selected
 * marking, or for the current label as a whole. StripArea gives the room of a strip's first tag,
 * and Narrowed limits it to a marking along the strip. OwnArea combines the two for strips, and
 * SelectedAreas applies it to the selection.
 */
#include "model/MarkingAreas.h"

#include "data/CheckedMath.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "model/TagMarking.h"

#include <algorithm>

namespace TagMarking {

namespace {

// A strip's room: its first tag less the margin on each side, wider for a user element placed past
// the segment's corner.
MarkingArea StripArea(const SegmentRecord& segment, const LabelRecord& label) {
    // The segment's first label decides the margin, even when another label is measured.
    const LabelRecord& first = segment.Labels.at(0);
    const int32_t margin = segment.UserDefined != FlagFalse && (first.Left < 0 || first.Top < 0)
                               ? UserElementUsableAreaMargin
                               : UsableAreaMargin;
    const TagPosition& tag = label.TagPositions.at(0);
    const int32_t sides = CheckedMath::Mul(2, margin);
    return {CheckedMath::Sub(CheckedMath::Sub(tag.Right, tag.Left), sides),
            CheckedMath::Sub(CheckedMath::Sub(tag.Bottom, tag.Top), sides)};
}

// The room narrowed to the marking along the strip.
MarkingArea Narrowed(MarkingArea area, const LabelRecord& label, const MarkingRecord& marking) {
    // The minimum can only shrink the room: 10000 x 5000 with a marking 3000 wide on a strip of
    // Orientation 1 becomes 3000 x 5000.
    if (label.Orientation == 1)
        area.Width = std::min(area.Width, CheckedMath::Sub(marking.Right, marking.Left));
    else
        area.Height = std::min(area.Height, CheckedMath::Sub(marking.Bottom, marking.Top));
    return area;
}

} // namespace

MarkingArea OwnArea(const SegmentRecord& segment, const LabelRecord& label, const MarkingRecord& marking) {
    if (label.LabelType == "Strip")
        return Narrowed(StripArea(segment, label), label, marking);
    return {CheckedMath::Sub(marking.Right, marking.Left), CheckedMath::Sub(marking.Bottom, marking.Top)};
}

std::vector<MarkingArea> SelectedAreas() {
    std::vector<MarkingArea> areas;
    const auto& segments = CurrentBasePlateRecord().Segments;
    project::ScanSelectionInLabels<MarkingRecord>(
        [&](int32_t s, const LabelRecord& label, const MarkingRecord& marking) {
            areas.push_back(OwnArea(segments.at(static_cast<size_t>(s)), label, marking));
            return true;
        },
        [](int32_t) {});
    return areas;
}

// Takes the strip rule without looking at LabelType. Each selected marking narrows the room
// further, so the smallest one decides; with none selected the whole strip's room is returned. An
// index outside the segments or labels raises through at().
void GetUsableArea(int32_t& width, int32_t& height) {
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
    const LabelRecord& label = segment.Labels.at(static_cast<size_t>(CurrentLabel));
    MarkingArea area = StripArea(segment, label);
    for (const MarkingRecord& marking : label.Markings) {
        if (marking.Selected != FlagFalse)
            area = Narrowed(area, label, marking);
    }
    width = area.Width;
    height = area.Height;
}

} // namespace TagMarking
