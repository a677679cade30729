/*
 * Picks a label's first-tag drillings and converts each to a layout component relative to that
 * tag's corner, adding its frame type.
 */
#include "layouteditors/LabelFirstTag.h"

namespace LayoutEditors {

std::vector<LayoutComponent> FirstTagDrillings(const LabelRecord& label) {
    // Also guards TagPositions[0] below.
    if (label.HasDrillings == FlagFalse || label.TagPositions.empty())
        return {};
    const TagPosition& first = label.TagPositions[0];
    return FirstTagEntries(label.Drillings, label.TagPositions.size(), [&](const DrillingRecord& d) {
        LayoutComponent c = ComponentOf(d, first.Left, first.Top);
        c.FrameType = d.FrameType;
        return c;
    });
}

} // namespace LayoutEditors
