/*
 * Slots follow the segment number, except that segment 1 of two on a four-slot bed moves to slot
 * 2.
 */
#include "model/FixtureSlots.h"

namespace project {

namespace {

constexpr std::size_t kWideBedSlots = 4;
constexpr std::size_t kTwoSegments = 2;
constexpr int32_t kSecondSlotOfTwo = 2;

} // namespace

int32_t SlotOfSegment(int32_t segment, std::size_t segmentCount, std::size_t slotCount) {
    if (segment < 0 || static_cast<std::size_t>(segment) >= segmentCount)
        return -1;
    const int32_t slot = segmentCount == kTwoSegments && slotCount == kWideBedSlots && segment == 1
                             ? kSecondSlotOfTwo
                             : segment;
    // A bed may have fewer slots than the plate has segments: segment 2 of three on two slots
    // gives -1.
    return static_cast<std::size_t>(slot) < slotCount ? slot : -1;
}

} // namespace project
