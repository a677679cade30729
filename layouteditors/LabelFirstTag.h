#pragma once
// The layout of a label's first tag as both editors read it from the project model: with n tags,
// entry t + n * k of a component array is component k of tag t, so the first tag's components are
// every n-th entry; their positions in 1/100 mm (micrometres over ten, half to even) from the first
// tag's top-left corner.

#include "data/CheckedMath.h"
#include "data/LabelLayout.h"
#include "data/ProjectRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LayoutEditors {

// The first tag's entries, each converted; none for a label without tags.
template <class Entry, class Convert>
auto FirstTagEntries(const std::vector<Entry>& entries, size_t tagCount, Convert convert) {
    std::vector<decltype(convert(entries.front()))> result;
    if (tagCount == 0 || entries.empty())
        return result;
    const int32_t upper = CheckedMath::Round(static_cast<double>(entries.size()) / tagCount - 1);
    for (int32_t i = 0; i <= upper; ++i) {
        const size_t index = tagCount * static_cast<size_t>(i);
        if (index < entries.size())
            result.push_back(convert(entries[index]));
    }
    return result;
}

// A record's rectangle (micrometres) from the corner (x0, y0), unselected and without a frame.
template <class Rect> LayoutComponent ComponentOf(const Rect& r, int32_t x0, int32_t y0) {
    const auto hundredths = [](int64_t micrometres) {
        return CheckedMath::Round(static_cast<double>(micrometres) / 10.0);
    };
    LayoutComponent c;
    c.Left = hundredths(int64_t{r.Left} - x0);
    c.Top = hundredths(int64_t{r.Top} - y0);
    c.Right = hundredths(int64_t{r.Right} - x0);
    c.Bottom = hundredths(int64_t{r.Bottom} - y0);
    return c;
}

// The first tag's drillings with their kinds; none when the label has none or no tags.
std::vector<LayoutComponent> FirstTagDrillings(const LabelRecord& label);

} // namespace LayoutEditors
