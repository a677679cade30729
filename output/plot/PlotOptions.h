#pragma once
// The rules of the plot dialog's options: the three highlight boxes kept exclusive, the output flags
// written from the options, the element lines, and the new page at load.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PlotOptions {

// The element lines of the segments page.
inline constexpr int32_t ElementLineCount = 12;

// The scope of the output; each is true while its highlight box is unchecked.
struct Highlights {
    bool AllSegments = true;
    bool AllTags = true;
    bool AllTexts = true;
};
enum class HighlightBox { Segments = 0, Tags = 1, Texts = 2 };

// After the click of a highlight box: the boxes to uncheck when two are checked (those other than
// the one clicked); empty when the options are to be refreshed.
std::vector<HighlightBox> BoxesToUncheck(const Highlights& highlights, HighlightBox clicked);

// The separator options of the strips page.
struct SeparatorOptions {
    bool Last = false;   // optLast
    bool All = false;    // optAll
    bool Marked = false; // chkMarked
};

// The output flags of every placed segment of the current base plate from the options.
void SetOutputFlags(const Highlights& highlights, const SeparatorOptions& separators);
// The output rows (when the base plate holds strips), then the output flags.
void PrepareOutput(const Highlights& highlights, const SeparatorOptions& separators, bool hasStrips);

// "txtSegment n  :  " and "txtNotUsed" or "manufacturer - element".
std::string ElementLine(int32_t index, const SegmentRecord& segment);

// The dialog starts a new page at load: the last run was complete, or it was of another base plate.
bool StartsNewPage();

} // namespace PlotOptions
