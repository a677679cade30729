#pragma once
// TagMarking: the rules of marking formats that the project model, the format toolbars, the marking
// editor, the pastes and the importers share: resetting formats and placing a straight text's
// origin (TagMarkingFormat.cpp), a label's marking defaults, height snapping and limits
// (TagMarkingDefaults.cpp), endless growth, the free-marking search and the usable area
// (TagMarkingEndless.cpp), and the radial layout with the character check (TagMarkingRadial.cpp).
// Lengths come from the plotter library; the procedures read and write the working formats
// (shell/FontsWorkingFormats.h) and the current position of the project model.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TagMarking {

// The most lines a marking holds.
constexpr int32_t MaxLines = 5;
// The over-size factor of a font without one, per cent: the capital height is the line height.
constexpr int32_t DefaultOverSizeFactor = 100;
// A font maximum that sets no maximum, 1/10 mm.
constexpr int32_t NoMaximumHeight = 1000;
// Standard format: centred, no margin, one line; the standard plotter speed.
constexpr int32_t StandardAlignment = 6;
constexpr int32_t StandardPlotterSpeed = 20;
// The usable area's margin on each side of a tag, micrometres, and that of a user element whose
// first label lies outside the segment's corner.
constexpr int32_t UsableAreaMargin = 300;
constexpr int32_t UserElementUsableAreaMargin = 1000;

// Every number 0, FontName empty, CharSet 1.
void InitMarkingFormat(MarkingFormat& format);
// The same, emptying ValueList1, ValueList2 and ValueList5; ValueList3 and ValueList4 keep theirs.
void InitRadialMarkingFormat(RadialMarkingFormat& format);

// TextX/TextY and OriginX/OriginY of WorkingMarkingFormat for a marking width x height micrometres,
// from its rotation, alignment, margin, lines and the current font's CharDistance. A rotation and
// alignment pair that is not one of the twelve writes nothing; an overflow throws AppError with the
// fields written so far kept.
void SetTextOrigin(int32_t width, int32_t height);

// Marking defaults. Each loads the working format (straight, or radial for the *Radial ones and,
// for the user, plot and engrave settings, by RadialMarkingMode) and is True on success.
// The label's MarkingDefaults row, else the standard format with the standard device settings; then
// the text origin.
bool GetDefaultSettings(const std::string& elementName, const std::string& labelName, bool isUserElement,
                        int32_t width, int32_t height);
bool GetDefaultSettingsRadial(const std::string& elementName, const std::string& labelName,
                              bool isUserElement, int32_t ringWidth);
// From the label's MarkingDefaults row; reports under "Marking.GetUserSettings".
bool GetUserSettings(const std::string& elementName, const std::string& labelName);
// The standard straight format: centred, the label's rotation, the standard font, the largest height
// whose ascenders and descenders fit across the reading direction.
bool GetStandardMarkingSettings(const std::string& labelName, bool isUserElement, int32_t width,
                                int32_t height);
// The standard radial format of the current radial marking.
bool GetStandardMarkingSettingsRadial(int32_t ringWidth);
// The pen of the working height (a 1-based position in PenList) and with setSpeed the standard speed;
// reports under "Marking.GetStandardPlotSettings".
bool GetStandardPlotSettings(bool setSpeed);
// The tool of the working height and with setSpeeds the speeds of the element's material; reports
// under "Marking.GetStandardEngraveSettings".
bool GetStandardEngraveSettings(const std::string& elementName, bool setSpeeds);
// The reading direction of a ring segment from DegreesBegin to DegreesEnd: 0 clockwise, 1 anticlockwise.
int32_t StandardDirection(int32_t degreesBegin, int32_t degreesEnd);

// The screen font of a format from the current font's metrics (FontProperties): the cell height
// FontHeight x FontHeightFactor / CapitalHeight and the mean character width FontHeight x FontWidth x
// widthPercent / 10000, both 1/10 mm with the fraction dropped. A capital height of 0 is error 11.
int32_t CellHeightOf(int32_t fontHeight);
int32_t CharWidthOf(int32_t fontHeight, int32_t widthPercent);

// A catalogue height as it is; otherwise 0 below the smallest listed height, else stepped down to a
// multiple of 2 below 40, of 5 below 100, of 20 below 500, and from 500 the largest listed height.
int32_t GetValidFontHeight(int32_t height);

// Lines of the smallest selectable font height (FontHeightList's first entry) that fit across the
// height and across the width (0 for a width below 1); each at most MaxLines.
struct HeightRatios {
    int32_t AcrossHeight = 0;
    int32_t AcrossWidth = 0;
};
HeightRatios GetHeightRatios(int32_t width, int32_t height);

// The largest font heights (1/10 mm) for lineCount lines across the height and the width, plain and
// for texts with ascenders or descenders, snapped by GetValidFontHeight and capped by the font's
// maximum for the current device class (the working font: the radial one in radial mode).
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

// Lays the marking's lines out on its ring in CurrentPlotterFont: ValueList1-5 remade, Matching
// False when a line runs past the segment's angle or cannot be laid out (a radius or a margin
// circle of 0 or less, a length the library cannot measure).
void CalculateTextLength(RadialMarkingRecord& marking);

// One entry of a run of texts over tags: segment and label of the current base plate, entry index.
struct RunPosition {
    int32_t Segment = 0;
    int32_t Label = 0;
    int32_t Marking = 0;
    bool operator==(const RunPosition&) const = default;
};
// The walk of a run from the current marking: the current label to last, the following labels of
// the same name from first to last, then the same in the following segments holding the current
// element. A current label with HasLayout keeps the walk in the current segment; in a later segment a
// label of the name with HasLayout ends it. Entries are the radial markings in radial mode.
std::vector<RunPosition> WalkRun(int32_t first, int32_t last);
// An entry of the walk holds a text (or, straight, a picture).
bool IsOccupied(const RunPosition& position);
// True with the first free entry of the walk that follows an occupied one; false with the last entry
// examined.
bool FindFreeMarking(int32_t first, int32_t last, int32_t& segment, int32_t& label, int32_t& marking);

// Lengthens the endless label (the first label of the current base plate's first segment) by
// required - available tags; unless exact, raised to whole columns of VCount (a whole number of
// columns, 0 included, gaining one more), the new tags selected when required is at least 1 and the
// selection following. A growth below 0 changes nothing. LastTagInUse grows with it up to one view.
void AddEndlessTags(int32_t required, int32_t available, bool exact);

// The room a text has on the current label's tags: tag 0 less the margin on each side, narrowed to
// the narrowest selected marking (Orientation 1) or the lowest one (any other orientation): the
// room every selected marking of a strip has (MarkingAreas.cpp, by the rule of OwnArea).
void GetUsableArea(int32_t& width, int32_t& height);

} // namespace TagMarking
