#pragma once
// Geometry the pastes share: moving a record's rectangle, and the size by which two markings are
// compared.

#include "data/CheckedMath.h"
#include "data/ProjectRecords.h"

#include <cstdint>

namespace project {

// Moves Left, Top, Right and Bottom by (dx, dy); a coordinate outside 32 bits is an overflow error.
template <class Rectangle> void MoveRectangle(Rectangle& r, int32_t dx, int32_t dy) {
    r.Left = CheckedMath::Add(r.Left, dx);
    r.Top = CheckedMath::Add(r.Top, dy);
    r.Right = CheckedMath::Add(r.Right, dx);
    r.Bottom = CheckedMath::Add(r.Bottom, dy);
}

struct MarkingSize {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const MarkingSize&) const = default;
};

// A straight marking: the width and height of its rectangle.
inline MarkingSize SizeOf(const MarkingRecord& marking) {
    return {marking.Right - marking.Left, marking.Bottom - marking.Top};
}
// A radial marking: the width of its ring (outer minus inner right edge) and its outer radius (outer
// right edge minus the centre).
inline MarkingSize SizeOf(const RadialMarkingRecord& marking) {
    return {marking.OuterRight - marking.InnerRight, marking.OuterRight - marking.CenterX};
}

} // namespace project
