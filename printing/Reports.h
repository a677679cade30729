#pragma once
// The small print jobs outside the print dialog: an element's hard copy at four fifths of its size,
// the print-screen page of a plotter or engraver base plate, and a printer's test page. They draw on
// the current printer (platform/printer) in twips.

#include <cstdint>
#include <string>

namespace Reports {

// Draws segment segmentIndex of the current base plate on the printer's current page: markings and
// radial markings with text as pictures, tag outlines, shapes, separators and drillings. originX
// (micrometres) is the left reference of the page. Never starts or ends a page; a failure shows the
// box "Reports.Hardcopy" and the caller goes on.
void Hardcopy(int16_t segmentIndex, int32_t originX);

// The page position b of a base plate whose last segment index is a: on eight segments (a = 7) the
// first page takes segments 0, 1, 4, 5 and the second 2, 3, 6, 7; otherwise b itself.
int16_t ConvertOrientation(int16_t a, int16_t b);

// The current base plate of a plotter or engraver project on one page, or two for the A3 types,
// after the printer set-up dialog; nothing for other device types. Cancelling the set-up, and any
// failure, ends it without a message (an unfinished document is discarded).
void PrintScreen();

// A full-page frame, a diagonal and a caption on the printer of that name (the current printer when
// none has it). A failing step is skipped.
void PrintTestPage(const std::string& printerName);

} // namespace Reports
