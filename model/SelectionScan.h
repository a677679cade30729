#pragma once
// The scan order of a selection of markings, shared by copying, clearing and pasting so that the
// i-th copied marking meets the i-th selected one: the selected segments of the current base plate in
// index order, in each the labels named SelectedLabelName in order, in each the entries from
// SelectionFirst to SelectionLast (straight markings of a strip label: to the label's last entry).

#include "data/ProjectRecords.h"
#include "model/ProjectState.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace project {

// The entries of the kind Entry (MarkingRecord or RadialMarkingRecord) of a label.
template <class Entry> std::vector<Entry>& EntriesOf(LabelRecord& label) {
    if constexpr (std::is_same_v<Entry, RadialMarkingRecord>)
        return label.RadialMarkings;
    else
        return label.Markings;
}

// Calls visit(segmentIndex, label, entry) for each selected entry in scan order until it returns
// false, and segmentDone(segmentIndex) after the labels of each selected segment visited.
template <class Entry, class Visit, class SegmentDone>
void ScanSelectionInLabels(Visit&& visit, SegmentDone&& segmentDone) {
    auto& segments = CurrentBasePlateRecord().Segments;
    bool goOn = true;
    for (size_t s = 0; goOn && s < segments.size(); ++s) {
        if (segments[s].Selected == FlagFalse)
            continue;
        for (auto& label : segments[s].Labels) {
            if (!goOn)
                break;
            if (label.LabelName != SelectedLabelName)
                continue;
            auto& entries = EntriesOf<Entry>(label);
            const auto end = static_cast<int32_t>(entries.size()) - 1;
            const bool toLabelEnd = std::is_same_v<Entry, MarkingRecord> && label.LabelType == "Strip";
            const int32_t last = toLabelEnd ? end : std::min(SelectionLast, end);
            for (int32_t m = std::max(SelectionFirst, 0); goOn && m <= last; ++m) {
                if (entries[static_cast<size_t>(m)].Selected != FlagFalse)
                    goOn = visit(static_cast<int32_t>(s), label, entries[static_cast<size_t>(m)]);
            }
        }
        segmentDone(static_cast<int32_t>(s));
    }
}

// The same walk, visit(segmentIndex, entry).
template <class Entry, class Visit, class SegmentDone>
void ScanSelection(Visit&& visit, SegmentDone&& segmentDone) {
    ScanSelectionInLabels<Entry>(
        [&visit](int32_t segment, LabelRecord&, Entry& entry) { return visit(segment, entry); },
        std::forward<SegmentDone>(segmentDone));
}

template <class Entry, class Visit> void ScanSelection(Visit&& visit) {
    ScanSelection<Entry>(std::forward<Visit>(visit), [](int32_t) {});
}

} // namespace project
