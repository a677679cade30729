#pragma once
// The values of the FrameType fields: a label's frame, a shape's outline and a drilling's kind, as
// the element data and the project files store them.

#include <cstdint>

namespace FrameTypes {

// Labels and shapes; a label may also be arched.
inline constexpr int16_t Rectangle = 0;
inline constexpr int16_t Ellipse = -1;
inline constexpr int16_t Arched = 1;

// Drillings.
inline constexpr int16_t DrillRectangle = 0;
inline constexpr int16_t DrillHole = -1;
inline constexpr int16_t DrillNotched = -2;
inline constexpr int16_t DrillIndented = -3;
inline constexpr int16_t DrillSlotHorizontal = -4;
inline constexpr int16_t DrillSlotVertical = -5;
// Notched or indented holes with one notch or indent on each side: five drilling entries per tag,
// the hole and its four sides.
inline constexpr int32_t DrillEntriesPerTagWithFourSides = 5;

} // namespace FrameTypes
