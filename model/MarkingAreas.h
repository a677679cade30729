#pragma once
// The room a text has in a straight marking, by one rule wherever a fit is judged: a strip's
// markings share the strip's room across it and each has its own along it; any other marking's room
// is its rectangle.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <vector>

namespace TagMarking {

struct MarkingArea {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const MarkingArea&) const = default;
};

// The room of a marking of the label on the segment: on a strip its first tag less the margin on
// each side, narrowed to the marking along the strip (its width on a strip of Orientation 1, its
// height on any other); on any other label the marking's rectangle.
MarkingArea OwnArea(const SegmentRecord& segment, const LabelRecord& label, const MarkingRecord& marking);

// The rooms of the selected straight markings in the selection's scan order (project::ScanSelection),
// the order in which the marking editor's rows meet them.
std::vector<MarkingArea> SelectedAreas();

} // namespace TagMarking
