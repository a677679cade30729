#pragma once

#include <cstdint>

namespace Engine {

// Text drawn one character at a time: control characters (tabs, new line, centring, superscript,
// return to the line start or text base), measuring marks, the fit to the clip window, frames and
// underline around the glyph that DrawGlyph draws.

namespace RendererFlag {
constexpr uint32_t InMeasuringMark = 0x0002;
constexpr uint32_t Superscript = 0x0004;
constexpr uint32_t PanelModes = 0x0F00;
constexpr uint32_t IgnoreBadDigits = 0x0200;
constexpr uint32_t CentringDone = 0x1000;
constexpr uint32_t Measure = 0x2000;
} // namespace RendererFlag

// Superscript is refused above this character height, mm.
constexpr double kMaxSuperscriptHeight = 20.0;
constexpr int kMeasuringMarkDigits = 4;

// Draws code at the pen; flags carry the renderer's state from one character to the next.
int16_t DrawCharacter(uint16_t code, uint32_t& flags, uint8_t glyphNumberMode);
// No measuring-mark sequence and no superscript pending: the state at the start of a library run.
void ResetCharacterRenderer();

} // namespace Engine
