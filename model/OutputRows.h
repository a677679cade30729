#pragma once
// The output-row table of the current base plate: for every strip of every strip element, how far
// it is to be produced. Rebuilt before output; read by the output previews, the plot and engrave
// passes and strip printing.

#include "data/ProjectRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct OutputRow {
    Flag Used = FlagFalse;       // a marking of this strip is to be produced
    Flag WholeStrip = FlagFalse; // the strip is produced over its whole length
    int32_t Position = 0;        // produced up to this y (strips side by side) or x (one above the other)
    int32_t LastMarking = 0;     // index in the label's Markings of the last marking taken
    int32_t LastSeparator = 0;   // index in the label's Separators of the separator at Position
    bool operator==(const OutputRow&) const = default;
};

namespace Common {

// The full height of a plotter or engraver work area, where strips side by side start.
constexpr int32_t OutputRowStart = 296000;
// How far a strip is produced beyond the edge of its last marking.
constexpr int32_t OutputRowOverrun = 300;

// Rebuilds both tables for the strip elements of the selected segments (of all with allSegments):
// up to the last filled, fitting marking (selected unless anyMarking), or over the whole strip with
// wholeStrip.
void BuildOutputRows(bool allSegments, bool anyMarking, bool wholeStrip);
// The extreme Position over the produced strips from firstLabel on that continue one another; true
// when some strip of them is to be produced.
bool GetNextOutputRow(int32_t segment, int32_t firstLabel, int32_t& position);
// The strip (label) of the segment has a produced marking or is produced whole: the graphic pass
// sends its flagged separators, and the output previews draw them.
bool StripProduced(std::size_t segment, std::size_t label);

} // namespace Common
