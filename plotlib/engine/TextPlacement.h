#pragma once

#include "plotlib/engine/GraphicsState.h"
#include "plotlib/engine/Transform.h"

#include <cstdint>

// The text base point and the start of the current text line, and the rebuild that follows every
// change of a setting: transforms, line type, underline and text base.

namespace TextPlacement {

// TrackTextLine modes.
inline constexpr uint16_t FollowPen = 0; // re-anchors only when the pen has moved since the last call
inline constexpr uint16_t RememberPen = 1;
inline constexpr uint16_t Reanchor = 2;

// The default text field that the text base is placed in, internal units (193.9 x 45 mm).
inline constexpr int32_t TextFieldWidth = 4963840;
inline constexpr int32_t TextFieldHeight = 1152000;

// Ends the underline where it cannot continue, rebuilds the transforms and places the text base.
int16_t ApplyDrawingState(const GraphicsState& graphics, TextState& text, const LineTypeState& lineType);
// ApplyDrawingState with the interpreter's current graphics level, text state and line type.
int16_t ApplyCurrentDrawingState();

// While one lives, ApplyDrawingState keeps its builds of the transforms, the last few, and puts one
// back instead of building again from the same settings: for runs whose settings mostly come back
// (the table switches of texts being measured). They nest.
class ReusedBuilds {
public:
    ReusedBuilds();
    ~ReusedBuilds();
    ReusedBuilds(const ReusedBuilds&) = delete;
    ReusedBuilds& operator=(const ReusedBuilds&) = delete;
};

// With BT off: the text base at the corner of the default text field that the rotation chooses
// (searched inside the clip window when mirrored). Then the line is re-anchored. The pen, the
// measured position and the measuring mode are left as they were.
int16_t PlaceTextBase(TextState& text, const GraphicsState& graphics);
// Keeps LineStartX/LineStartY: the anchor (frame start of an open frame, else the text base)
// projected onto the pen's line. Returns 0.
int16_t TrackTextLine(TextState& text, uint16_t mode);

// With a slant above 90 degrees the pen moves right so that the foot of the next character stays
// where an upright one would stand.
void CompensateSlant();

// The character scale that enters the transforms; 1.0 after ResetTextDrawingState.
double CharacterScale();
void ResetTextDrawingState();

} // namespace TextPlacement
