#pragma once

#include "plotlib/engine/CharacterTables.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

// The pen travel of glyph programs while measuring, remembered per loaded font.
//
// A straight glyph program ("P0" first, then only "P0", "P3", "S" with literal X and Y, ending with
// "E", lines ended by CR) moves the measured position by a sum of vectors that depends on its text
// and the text transform's matrix alone, wherever it starts. Its first run under a matrix is carried
// out and recorded; later runs under the same matrix put back what the run does instead: the measured
// position and its clip bit, the pen flags, the transform and last text vector of the moves, the
// restart of the dash pattern and the interpreter's run bookkeeping.
//
// It stands in only where such a run touches nothing else: measuring on, underline off, no pen state
// written and none waiting in the pen layer, no frame tracking, glyphs from the image (not from glyph
// files), a run the interpreter may leave out (MayStandInForRun), and positions that stay inside the
// clip window and the coordinate range. Entries belong to the font bytes they were recorded with and
// go with them.

namespace GlyphMeasureMemo {

using GlyphRun = int16_t (*)(const CharacterTables::GlyphProgram& glyph);

// Runs a program-format glyph of the loaded font with run, or puts back its recorded effect; the
// run's message either way.
int16_t RunGlyph(const CharacterTables::GlyphProgram& glyph, GlyphRun run);

inline constexpr size_t kMostFonts = 8;
// Glyph programs scanned per font; further glyphs are run every time.
inline constexpr size_t kMostProgramsPerFont = 4096;
// Runs recorded per font (glyphs times text transforms); when full they are forgotten together.
inline constexpr size_t kMostTravelsPerFont = 8192;
// A glyph program longer than this is run every time.
inline constexpr size_t kMostScannedBytes = 4096;

namespace Testing {
// Off: every glyph program is run (the memo keeps its entries).
void SetEnabled(bool enabled);
void Clear();
// Travels remembered for all fonts together.
size_t Travels();
} // namespace Testing

} // namespace GlyphMeasureMemo

} // namespace Engine
