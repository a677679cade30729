#pragma once
// The checks a label group or strip set passes before a designer stores it: plausible values, the
// minimum offset on the small support plates, and no overlap with the element's other groups. Each
// shows its own message and returns false when the group fails, so the caller simply stops storing.
// Positions are relative to the design area (CurrentDesignRect); the checks read Right and Bottom as
// the caller filled them.

#include "data/DesignerState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TagDesigning {

// One entry of a designer's label group list: the group's name part and its stored position (which
// includes the design area's offsets), as the list shows them.
struct GroupEntry {
    std::string Text;
    int32_t Left = 0;
    int32_t Top = 0;
};

// The designer's label group list as the overlap check reads it.
struct GroupList {
    std::vector<GroupEntry> Entries;
    int32_t Selected = -1;   // index of the group under test
    std::string ElementName; // the selected user element
};

// "msg037" negative position, "msg038" no size, "msg039" tags overlapping each other, "msg040" outside
// the design area (with checkEdges the whole group, else one tag).
bool CheckParameters(const LabelGroupParameter& group, bool checkEdges);

// On the support plates 48, 50, 128 and 129 (fixtureCode as the element list shows it) the first tag
// sits at the design area's origin or at least 1 mm off it in both directions; otherwise the operator
// is asked ("msg043" for a strip, else "msg118") and OK moves the group to (0, 0).
bool CheckMinimumOffset(LabelGroupParameter& group, const std::string& fixtureCode);

// The group against every other stored group of the list ("msg041" with the other's name). A list
// of one entry reads nothing; a list whose other entries have no stored label passes.
bool CheckLabelOverlap(const LabelGroupParameter& group, const GroupList& list);

// True when no tag of a overlaps a tag of b.
bool CheckGroupOverlap(const LabelGroupParameter& a, const LabelGroupParameter& b);
// True when no tag of a overlaps the bounding box of box.
bool CheckRectOverlap(const LabelGroupParameter& a, const LabelGroupParameter& box);
// A pitch of at most 1.1 times the tag size in every direction with more than one tag. A stored group
// of no size in such a direction is an error.
bool IsDenseLabelGroup(const LabelGroupParameter& group);

} // namespace TagDesigning
