/*
 * Looks up segments, labels and output flags of the current base plate by index on each call; the
 * record lookups throw on an index out of range, while the flag lookup answers false.
 */
#include "output/plot/PassRecords.h"

#include "model/ProjectState.h"

namespace OutputPass {

const SegmentRecord& SegmentAt(std::size_t segment) {
    return CurrentBasePlateRecord().Segments.at(segment);
}

const LabelRecord& LabelAt(std::size_t segment, std::size_t label) {
    return SegmentAt(segment).Labels.at(label);
}

bool Flagged(std::size_t segment, std::size_t label, std::vector<Flag> LabelOutputFlags::*items,
             std::size_t index) {
    if (segment >= OutputFlagTable.size() || label >= OutputFlagTable[segment].size())
        return false;
    const std::vector<Flag>& flags = OutputFlagTable[segment][label].*items;
    return index < flags.size() && flags[index] != FlagFalse;
}

} // namespace OutputPass
