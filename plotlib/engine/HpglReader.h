#pragma once

#include "plotlib/engine/HpglReaderInput.h"

#include <cstddef>
#include <cstdint>

// Re-plots HP-GL through the geometry engine: HP-GL files with a scale, an offset and an angle, and
// the HP-GL data of glyphs of glyph format 1. Drawing commands become moves, arcs and characters of
// the engine, which the HP-GL writer sends on; commands of no use here are read and ignored.

namespace HpglReader {

inline constexpr int32_t FileCannotBeOpened = -3;

// scale in 1/1000 (1000 = 1:1), offsets in 1/1000 mm, angle in degrees. Every file starts from IN;
// when it ends, the graphics, text and line-type settings and the clip window are those from before
// it, and the placement is reset. 0, or FileCannotBeOpened when nothing was drawn.
int32_t PlotHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle);

// The HP-GL of one glyph drawn through the glyph transform. The reader is not reset between glyphs:
// mode and pen carry over, and a label cut off at the end of one glyph continues in the next.
int16_t RenderHpglGlyph(const char* text, size_t length);

// The reader's start state (then IN); the file's scale, offset and angle stay.
void ResetHpglReader();
// The placement of a file back to none: offsets 0, scale 1.0, angle 0, as HP-GL glyphs expect it.
void ResetFilePlacement();
// Runs the command loop on the input until it ends.
void RunHpglSource(Input& input);

} // namespace HpglReader
