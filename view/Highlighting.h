#pragma once
// The selection of the marking view: the Selected flags in the project records and the variables
// of view/ViewState.h, which say what the selected markings have in common. The selection counts, range
// and label name the model reads stand in model/ProjectState.h.
//
// Linear or radial: the operations work on a label's Markings while RadialMarkingMode is False and on
// its RadialMarkings while it is True, unless they say otherwise. None reports an error itself: an
// index outside an array or an overflow is raised to the calling handler.

#include <cstdint>
#include <string>

namespace Highlighting {

// Adds the current marking to the selection; with resetFirst the selection is cleared first. A
// marking already selected is not added: with resetFirst the selection ends empty.
void Highlight(bool resetFirst);
// Clears every selected marking of the selection's base plates and the variables (the segment flags
// stay); nothing at all when nothing is selected.
void ResetHighlighting();
// Contiguity tests of the current marking against the selection.
bool HasSameLabel();
bool HasSameLabelName();
bool HasSameMarkingNo();
// Selects the filled entries of the selection's range in every label of the current label's name
// (strips: and separators) on every base plate of the current one's name; false when a filled entry
// of another line count or rotation had to be left out.
bool HighlightAll();
bool HighlightAllStrips();
// Adds every marking of the current base plate that meets HighlightRect; the result has no kind
// flags, names, range or anchor.
void HighlightByRectangle();

struct Rectangle {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const Rectangle&) const = default;
};
// The union of the anchor marking's and the current marking's rectangles.
Rectangle AnchorRectangle();

// Whether the selection reaches the end of its marking range; an endless selection one short of it
// is extended by its last entry and redrawn. nextSegment: the lowest free segment passed, or the
// number of segments.
bool AdvanceHighlight(int32_t& nextSegment);
// Counts into SelectionCursor the empty range entries of the selected label on the following base
// plates of the same name; false (arguments unchanged) when one of them is filled.
bool CountHighlightedLines(int32_t& lastBasePlate, int32_t& freeSegment);

void SetSegmentHighlight();
void SetSegmentHighlightsOff();
// The tags' Selected and Filled flags of the current base plate from their markings (only ever set).
void SetTagHighlights();
void SetTagHighlightsOff();
void ShowLabelHighlight(int32_t label);
void ShowLabelHighlightOff();

// The state at program start, every variable 0 or empty (tests).
void ResetToStartState();

} // namespace Highlighting

namespace Visu {

// Ends the selection after a change of the current item: the segment flags first with clearSegments,
// then the markings, then the format toolbar is disabled.
void ClearHighlighting(bool clearSegments);

} // namespace Visu
