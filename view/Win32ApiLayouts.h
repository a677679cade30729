#pragma once
// The layout drawers of the marking view, one per kind of device: each clears the surface and draws
// the segments, labels, tags and fields of the current base plate; the text drawers of
// view/Win32ApiMarkings.h write over what they leave. Each reports its own errors under
// "Win32ApiCalls." and its name and returns.

namespace Win32Api {

// Plotters and engravers: segments, tags, marking fields, shapes, separators, drillings.
void ShowBasePlate();
// The endless web of "Printer Endless" and the sheets of the sheet printers.
void ShowEndless();
void ShowSheet();

// The canvas of an open designer: the design project's current base plate at its own zoom, its
// segments, the design areas (CurrentDesignRect) of the selected ones, and the geometry of the
// placed labels, fields by the designer highlight only; no texts and no pictures. Writes the
// canvas offsets into ViewOffsetX and ViewOffsetY; ViewZoom stays as it was.
void ShowDesignBasePlate();
// The canvas of an open designer cleared, before a support plate is chosen.
void ClearDesignCanvas();

} // namespace Win32Api
