#pragma once
// The output previews of the marking view: what the next run produces, drawn on the main window's
// surface with the view state of the last refresh (Win32Api::RefreshView). The output dialogs bring
// the output flags (model/OutputFlags.h) and, for strips, the output rows (model/OutputRows.h) up to
// date first, call one preview and then its text preview (view/Win32ApiMarkings.h). Each clears the
// surface, reports its own errors under "Win32ApiCalls." and its name and returns; none changes a
// project record. Without a host (view/ViewHost.h) nothing is drawn.

#include <cstdint>

namespace Win32Api {

// Plotters and engravers: the base plate in greys, and in the Output colour, floor(ViewZoom /
// DefaultZoom) pixels wide (at least 1), every flagged tag outline, shape, separator (allTexts
// only; asPoints draws squares), drilling and strip block. withOutlines draws the strip blocks'
// rectangles; cornerRadius (micrometres, 0 for none) rounds every rectangular tag. ZoomLevel stays.
void ShowBasePlateOutput(bool withOutlines, bool allTexts, bool asPoints, int32_t cornerRadius);

// "Printer Endless": the tag window in greys, the pictures of flagged markings, flagged shapes and,
// with allTexts, separators and strip output rows in the Output colour. Leaves the recomputed
// ZoomLevel behind.
void ShowEndlessOutput(bool allTexts, bool asPoints);

// Sheet printers: unflagged tags by frame in dark grey, flagged ones as Output rectangles, the
// pictures of flagged markings and the flagged shapes and separators. Leaves the recomputed ZoomLevel
// behind.
void ShowSheetOutput();

} // namespace Win32Api
