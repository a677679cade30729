#pragma once
// TagMarking: the rules of the marking editor that the project model uses: resetting formats, the
// line capacity and font-height limits of a marking, the character check, the search for the free
// entry that ends a run of texts, and lengthening an endless label. The text origin and the radial
// layout are the editor's own (ModelNeighbours::Services::SetTextOrigin, CalculateTextLength).

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TagMarking {

// The most lines a marking holds.
constexpr int32_t MaxLines = 5;
// The over-size factor of a font without one: the capital height is the line height.
constexpr int32_t DefaultOverSizeFactor = 100;

void InitMarkingFormat(MarkingFormat& format);
void InitRadialMarkingFormat(RadialMarkingFormat& format);

// Lines of the smallest selectable font height (FontHeightList's first entry) that fit across the
// height and across the width (0 for a width below 1); each at most MaxLines.
struct HeightRatios {
    int32_t AcrossHeight = 0;
    int32_t AcrossWidth = 0;
};
HeightRatios GetHeightRatios(int32_t width, int32_t height);

// The largest font heights (1/10 mm) for lineCount lines across the height and the width, plain and
// for texts with ascenders or descenders, snapped down to a selectable height and capped by the
// font's maximum for the current device class (the working font: the radial one in radial mode).
struct FontLimits {
    int32_t Height = 0;
    int32_t HeightAscDesc = 0;
    int32_t Width = 0;
    int32_t WidthAscDesc = 0;
};
FontLimits GetFontLimits(int16_t lineCount, int32_t width, int32_t height);
// The same for the font named.
FontLimits GetFontLimitsOf(const std::string& fontName, int16_t lineCount, int32_t width, int32_t height);

// False when the current font (FontProperties) is a known plotter font, fontHeight lies above the
// ascender/descender limit across the text's lines (across the height for a horizontal working
// format or in radial mode, else across the width) and text has a character flagged for that font.
bool ValidateCharacters(const std::string& text, int32_t fontHeight, const FontLimits& limits);
// The same with the limit given.
bool ValidateCharactersBelow(const std::string& text, int32_t fontHeight, int32_t ascDescLimit);

// One entry of a run of texts over tags: segment and label of the current base plate, entry index.
struct RunPosition {
    int32_t Segment = 0;
    int32_t Label = 0;
    int32_t Marking = 0;
    bool operator==(const RunPosition&) const = default;
};
// The walk of a run from the current marking: the current label to last, the following labels of
// the same name from first to last, then the same in the following segments holding the current
// element; a label with HasLayout keeps the walk in the current segment (the current label) or ends
// it (a later one). Entries are the radial markings in radial mode.
std::vector<RunPosition> WalkRun(int32_t first, int32_t last);
// An entry of the walk holds a text (or, straight, a picture).
bool IsOccupied(const RunPosition& position);
// True with the first free entry of the walk that follows an occupied one; false with the last entry
// examined.
bool FindFreeMarking(int32_t first, int32_t last, int32_t& segment, int32_t& label, int32_t& marking);

// Lengthens the endless label (the first label of the current base plate's first segment) by
// requiredCount - availableCount tags, raised to whole columns of VCount without keepSelection; the
// new tags are selected and the selection continues over them.
void AddEndlessTags(int32_t requiredCount, int32_t availableCount, Flag keepSelection);

} // namespace TagMarking
