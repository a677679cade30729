#pragma once
// How the plot and engrave passes reach the current base plate and its output flags: by index, afresh after
// every pump turn, since a handler may have rebuilt the tables meanwhile.

#include "data/ProjectRecords.h"
#include "model/OutputFlags.h"

#include <cstddef>
#include <vector>

namespace OutputPass {

const SegmentRecord& SegmentAt(std::size_t segment);
const LabelRecord& LabelAt(std::size_t segment, std::size_t label);

// Whether item index of the label carries a set flag in the array; an item without a flag is not.
bool Flagged(std::size_t segment, std::size_t label, std::vector<Flag> LabelOutputFlags::*items,
             std::size_t index);

} // namespace OutputPass
