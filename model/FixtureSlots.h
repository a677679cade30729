#pragma once
// Which fixture slot of the device's bed lies under which segment of a base plate.

#include <cstddef>
#include <cstdint>

namespace project {

// The slot of PlotterFixtures under the segment: a base plate of two segments on a bed of four slots
// lies on slots 0 and 2, as the plot run checks them; otherwise segment i lies on slot i. -1 when no
// slot lies under the segment.
int32_t SlotOfSegment(int32_t segment, std::size_t segmentCount, std::size_t slotCount);

} // namespace project
