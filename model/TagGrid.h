#pragma once
// A label's rectangular grid of tags and its turning into the traversal that numbers the tags in
// one of the eight orientations.

#include "data/LabelRows.h"
#include "data/ProjectRecords.h"

#include <cstdint>

struct TagGrid {
    int32_t Left = 0; // after turning: start of the inner run
    int32_t Top = 0;  // after turning: start of the outer run
    int32_t TagWidth = 0;
    int32_t TagHeight = 0;
    int16_t HCount = 0;      // after turning: tags in one inner run
    int16_t VCount = 0;      // after turning: number of inner runs
    int32_t HPitch = 0;      // after turning: step between tags of one run
    int32_t VPitch = 0;      // after turning: step between runs
    Flag Turned = FlagFalse; // the inner run goes along y (column by column)
    bool operator==(const TagGrid&) const = default;
};

namespace Common {

// Orientation 1 rows from the top, left to right; 2 columns from the left, top to bottom; 3 rows
// from the top, right to left; 4 columns from the right, top to bottom; 5 rows from the bottom, left
// to right; 6 columns from the left, bottom to top; 7 rows from the bottom, right to left; 8 columns
// from the right, bottom to top. Any other orientation gives an empty grid. Overflow throws.
TagGrid TransformByOrientation(const TagGrid& grid, int16_t orientation);

// The grid of a catalogue label placed on the element of a segment, before turning: its first tag at
// the placement's offset from the segment's corner. Overflow throws.
TagGrid GridOf(const SegmentRecord& segment, const LabelRows::ElementLabel& row);

} // namespace Common
