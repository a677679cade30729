#pragma once
// Where a text stands on the current base plate, named as the operator finds it there, for the words
// at the end of an output that single texts out.

#include <cstddef>
#include <string>

namespace project {

// A marking of the current base plate: its segment, its label and its index in the label's straight
// or radial markings.
struct MarkingPlace {
    std::size_t Segment = 0;
    std::size_t Label = 0;
    std::size_t Marking = 0;
    bool operator==(const MarkingPlace&) const = default;
};

// "tag 3 of label 1 of "KT 10x5 tag" in segment 1": tags, labels and segments counted from 1, the
// label named only where the element has more than one, a strip as a strip.
std::string MarkingPlaceText(const MarkingPlace& place);

} // namespace project
