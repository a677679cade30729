#pragma once
// What the selection model and the range selections share inside view/: checked indices, the anchor
// label, the entries RadialMarkingMode names and the counting of selected segments.

#include "data/ProjectRecords.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Highlighting {

template <class Entry> constexpr bool IsLinear = std::is_same_v<Entry, MarkingRecord>;

// The rectangle of a straight marking, or the outer square of a radial one.
template <class Entry> Rectangle BoxOf(const Entry& entry) {
    if constexpr (IsLinear<Entry>) {
        return {entry.Left, entry.Top, entry.Right, entry.Bottom};
    } else {
        return {entry.OuterLeft, entry.OuterTop, entry.OuterRight, entry.OuterBottom};
    }
}

// An index into a record array; a negative one is an error, as one past the end is for .at().
inline size_t Index(int32_t index) {
    if (index < 0) {
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    }
    return static_cast<size_t>(index);
}

inline LabelRecord& LabelOf(BasePlateRecord& basePlate, int32_t segment, int32_t label) {
    return basePlate.Segments.at(Index(segment)).Labels.at(Index(label));
}

inline LabelRecord& AnchorLabelRecord() {
    return LabelOf(CurrentBasePlateRecord(), AnchorSegment, AnchorLabel);
}

inline int32_t TagCount(const LabelRecord& label) {
    return static_cast<int32_t>(label.TagPositions.size());
}

// Runs body with the entries RadialMarkingMode names.
template <class Body> decltype(auto) InMode(LabelRecord& label, Body&& body) {
    if (RadialMarkingMode != FlagFalse) {
        return body(label.RadialMarkings);
    }
    return body(label.Markings);
}

// Sets the segment's flag, counting it in SelectedSegmentCount when it was not set.
void MarkSegment(SegmentRecord& segment);

} // namespace Highlighting
