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
// DefaultZoom) pixels wide (at least 1), what the next run sends: every flagged tag outline and
// drilling, the strip blocks' rectangles with withOutlines, and with graphics (the run's graphic pass
// goes out, Common::GraphicsToProduce) the flagged shapes and separators (of strips only those with
// output, Common::StripProduced; asPoints draws the strips' separators as squares) and the strips'
// joint lines. cornerRadius (micrometres, 0 for none) rounds every rectangular tag. ZoomLevel stays.
void ShowBasePlateOutput(bool withOutlines, bool graphics, bool asPoints, int32_t cornerRadius);

// "Printer Endless": the tag window in greys, the pictures of flagged markings, flagged shapes and,
// with allTexts, separators and strip output rows in the Output colour. Leaves the recomputed
// ZoomLevel behind.
void ShowEndlessOutput(bool allTexts, bool asPoints);

// Sheet printers: unflagged tags by frame in dark grey, flagged ones as Output rectangles, the
// pictures of flagged markings and the flagged shapes and separators. Leaves the recomputed ZoomLevel
// behind.
void ShowSheetOutput();

} // namespace Win32Api
