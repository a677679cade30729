#pragma once
// What the project importers write into a marking that receives a text: the working marking format
// with its text origin for the marking's box, the filled flag, and the fit flag from the plotter
// library's measuring of line 0 in the format's font, height and width.

#include "data/ProjectRecords.h"

#include <cstdint>

namespace Import {

// Which side of the marking the text's length is measured against.
enum class FitRoom { Width, Height };

// The marking's line 0 holds a non-empty text. Sets the text origin of WorkingMarkingFormat for the
// marking's width and height, copies the format into the marking, sets its filled flag and its fit
// flag (a capital height of 0 never fits) and answers the fit flag.
bool FillImportedMarking(MarkingRecord& marking, FitRoom room);

} // namespace Import
