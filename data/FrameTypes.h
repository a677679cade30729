#pragma once
// The FrameType codes of labels, shapes and drillings, as the project records and the component
// tables store them.

#include <cstddef>
#include <cstdint>

namespace FrameTypes {

// Labels and shapes; a label's other values are rectangles with corners rounded by its Radius.
inline constexpr int16_t Rectangle = 0;
inline constexpr int16_t Ellipse = -1;
inline constexpr int16_t Arched = 1; // labels only

// Drilling kinds: the FrameType of a drilling, and of a tag's first drilling for the composite ones.
inline constexpr int16_t DrillRectangle = 0;
inline constexpr int16_t DrillHole = -1;
// A disc with rectangles cut back to the surface below it.
inline constexpr int16_t DrillNotched = -2;
// A disc with rectangles extended by half the disc's height.
inline constexpr int16_t DrillIndented = -3;
inline constexpr int16_t DrillSlotHorizontal = -4;
inline constexpr int16_t DrillSlotVertical = -5;

// The direction an indent extends to, from its own FrameType when a disc has one indent.
inline constexpr int16_t ExtendDown = 3;
inline constexpr int16_t ExtendUp = 5;
inline constexpr int16_t ExtendRight = 7;
inline constexpr int16_t ExtendLeft = 9;

// A composite drilling with four parts: the disc and four rectangles.
inline constexpr size_t FourPartEntries = 5;

// A notched or an indented circle: the drilling whose cut-outs follow it as a group.
inline bool IsDrillGroupBase(int16_t frameType) {
    return frameType == DrillNotched || frameType == DrillIndented;
}

} // namespace FrameTypes
