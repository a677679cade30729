#pragma once
// The rules of dragging in the project tree: which node starts a drag, which node takes the dragged
// base plate or element, and how an element's geometry follows it into another segment.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Explorer {

enum class DragKind { BasePlate, Element };

// The mouse buttons and keys as the tree reports them: 1 left, 2 right; 1 Shift, 2 Ctrl, 4 Alt.
inline constexpr int32_t kLeftButton = 1;
inline constexpr int32_t kCtrlKey = 2;

// What a mouse move with buttons held over the selected node drags: the current base plate from its
// node, or the element of the current segment from its node; nothing from any other node or
// unless the left button is held alone.
std::optional<DragKind> DragOf(std::string_view selectedKey, int32_t buttons);

// The answer of the node under the cursor; expandTarget opens a project or plate node that an
// element passes over, so that its segments come within reach.
struct DropVerdict {
    bool accept = false;
    bool expandTarget = false;
    bool operator==(const DropVerdict&) const = default;
};

// Whether the node of targetKey takes the current base plate or the current segment's element.
// Projects of another device type of the same class take them only through the alternative device
// types and base plates (each row one direction); printers of another type take nothing. A drop into
// another project of anything holding a picture is refused, since its picture numbers name the
// source project's pictures.
DropVerdict JudgeDrop(DragKind dragged, std::string_view targetKey);

// Adds dx and dy to every position of the segment and its element: both rectangles, and of each
// label the tag positions and the arrays it has (a radial marking's centre, squares and end points;
// its radii stay).
void OffsetElement(SegmentRecord& segment, int32_t dx, int32_t dy);

} // namespace Explorer
