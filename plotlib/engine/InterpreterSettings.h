#pragma once
// The interpreter's instances of the graphics, text and line-type settings, with the defaults that
// ResetInterpreter copies in. The graphics state is a stack: level 0 is the program's state and each
// glyph being drawn pushes a level. A glyph program draws with its own text state; the base record
// is the program's.

#include "plotlib/engine/GraphicsState.h"

#include <cstdint>

namespace Engine {

constexpr int GraphicsStateLevels = 8;

struct InterpreterSettings {
    GraphicsState DefaultGraphics;
    TextState DefaultText;
    LineTypeState DefaultLineType;
    GraphicsState Graphics[GraphicsStateLevels];
    uint8_t GraphicsLevel = 0;
    TextState BaseText;
    TextState* Text = &BaseText;
    LineTypeState LineType;
};

extern InterpreterSettings Settings;

// The defaults become current: graphics level 0, the base text state, the line type.
void ResetSettings();
GraphicsState& CurrentGraphicsState();
bool IsBaseTextStateCurrent();

} // namespace Engine
