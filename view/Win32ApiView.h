#pragma once
// The redraw of the marking view: the dispatch to the layout and text drawers of the current base
// plate's device type, the selection rectangle shown while it is dragged, and the two annotation
// passes that write element and label names into the picture. Everything draws on the installed
// host's surface (view/ViewHost.h); without a host nothing is drawn.

#include <string>
#include <string_view>

namespace Win32Api {

// Redraws the whole view of the current base plate of the current project; while a selection
// rectangle is dragged only the rectangle. Without a current project or base plate (none open, or
// one still being read) the surface is cleared. Throws AppError to its caller on a 32-bit overflow
// of the view offsets and on an endless label of VCount 0; the drawers report their own errors and
// the redraw goes on.
void RefreshView();
// True when the current project has a current base plate to draw.
bool HasDrawableBasePlate();
// Clears the surface and draws HighlightRect inverted in the MouseRect colour with a black outline.
void ShowHighlightRectangle();
// The element name of every occupied segment, 11 pixels right of its top-left corner.
void AddFormatNames();
// The name part of every one-tag label of a user element, below its tag.
void AddLabelNames();

// What AddLabelNames writes of a label name: the part before the first "\", the whole name when it
// has none (a user element's label copied under a bare name).
std::string LabelNamePart(std::string_view labelName);

} // namespace Win32Api
