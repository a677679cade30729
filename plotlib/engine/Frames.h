#pragma once

#include "plotlib/engine/Vectors.h"

#include <cstdint>

// The frames that FR draws around text (rectangle, rounded box, circle) and the frame extents that
// the system variables FRXH, FRYH, FRXL and FRYL read.

enum class FrameKind : uint8_t {
    None = 0,
    Rectangle = 1,  // R
    RoundedBox = 2, // B
    Circle = 3,     // C
    CircleAroundLines = 4,
    MeasuringOnly = 5, // M
};

namespace Frames {

// TrackCharacterFrame modes.
inline constexpr uint16_t BeforeCharacter = 0;
inline constexpr uint16_t AfterCharacter = 1;
inline constexpr uint16_t Widen = 2;

// R, B, C and M start a frame, 0 ends it: 0, or 258 for any other letter.
int16_t DrawFrame(uint8_t option);
// Adds the outline of the character cell at the pen (or, in Widen mode, at the frame start) to the
// frame box.
void TrackCharacterFrame(uint16_t mode);

// Kinds 1 to 4: a frame that will be drawn.
bool IsDrawingFrameOpen();
// Any kind but None: the text line is anchored at the frame start.
bool IsFrameOpen();
FrameKind CurrentFrameKind();
IntVector FrameStart();

enum class Corner : uint8_t { High, Low };
// The corner of the open frame (or of the drawn box) relative to the pen, in user millimetres.
UserVector FrameCorner(Corner corner);

void ResetFrames();

} // namespace Frames
