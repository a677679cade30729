#pragma once
// The rules of the element designer's parameter boxes txtParameter(0) to txtParameter(18): what a
// box accepts by the class of its index and how it shows it, the gap set aside while its count reads
// "1", and the strip's section lengths kept equal to the strip's length. Plain code.

#include <array>
#include <cstdint>
#include <string>

namespace ElementDesigner {

enum class BoxClass { Size, Count, Position, Gap, None };
BoxClass ClassOfBox(int32_t index);

// Boxes 14 to 18 hold the lengths of a strip's sections 1 to 5.
inline constexpr int32_t FirstSectionBox = 14;

// The smallest size a size box takes besides 0, micrometres.
inline constexpr int32_t MinimumSize = 1600;

struct BoxCheck {
    enum Result { Accepted, Refused, NotANumber } result = Refused;
    std::string text; // the accepted text as the box shows it
};
// Empty, out of range or (for a count) rounding to 0 or less: Refused, without a message; a text that
// is no number: NotANumber ("msg036").
BoxCheck CheckBox(int32_t index, const std::string& text);

// A count box changed: "1" sets a positive gap aside (remembered) and shows 0; any other count gives
// a remembered gap back. gapEnabled tells whether the gap box takes entries.
void CountChanged(const std::string& countText, std::string& gapText, std::string& remembered,
                  bool& gapEnabled);

// The section boxes 14 to 18 of a strip.
struct StripSections {
    int32_t sectionCount = 1;
    int32_t stripLength = 0; // micrometres
    std::array<std::string, 5> texts;
};
// One section over the whole strip of that length text (box 9).
void ResetStripSections(StripSections& sections, const std::string& lengthText);
// The section of box index (14 to 18) was changed: a removed section (0) gives its length to the last
// one, a rest becomes a new section (or goes to the last when under 1.6 mm or five are in use); false
// when the sections are longer than the strip.
bool BalanceStripSections(StripSections& sections, int32_t index);

// The automatic layout of tags over the design area (5 mm from its left and top edges).
struct TagLayoutInput {
    double width = 0, height = 0, gapX = 0, gapY = 0; // micrometres, unrounded
    int32_t areaWidth = 0, areaHeight = 0;
    int32_t outline = 0; // 0 rectangle, 1 ellipse, 2 semicircle
};
struct TagLayout {
    std::string messageKey; // "msg044" too small, "msg040" nothing fits; empty when laid out
    int32_t focusBox = -1;  // the box that takes the focus after "msg044"
    bool turned = false;    // width and height (and the gaps) exchanged
    int32_t across = 0, down = 0;
};
TagLayout CalculateTagLayout(const TagLayoutInput& input);

// The orientation codes of cmbOrientation's entries, and the entry of a code (-1: none).
int16_t OrientationCode(int32_t entry);
int32_t OrientationEntry(int32_t code);
// The outline selector's value of a stored frame type, and the frame type stored for a value.
int32_t OutlineOfFrameType(int32_t frameType);
int16_t FrameTypeOfOutline(int32_t outline);
const char* OutlineTextKey(int32_t outline);

} // namespace ElementDesigner
