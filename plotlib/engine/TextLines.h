#pragma once

#include "plotlib/engine/Vectors.h"

namespace Engine {

// The pen's way along text lines: back to the text base or the line start, down onto the base line,
// to the next line, and whether a character cell still fits the clip window.

namespace TextLines {

// The measured position in measuring mode, else the pen position.
IntVector CurrentPosition();

// Moves by x glyph units along the writing direction (through the text transform).
void MoveInText(double x);

void ReturnToTextBase();
void ReturnToLineStart();
// Drops the pen perpendicular to the writing direction onto the current line, then remembers it.
void ReturnToBaseLine();
// Codes 10 and 11: the start of the next line, or the text base when that line leaves the clip window.
void NewLine();
// The cell of one character at the pen (1/gx wide, 1/gy high in the text transform) lies inside the
// clip window.
bool CharacterFits();

} // namespace TextLines

} // namespace Engine
