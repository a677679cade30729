#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// How long a text program (what BuildTextProgram writes) is in the current plotter font, without
// output, in 1/1000 mm and independent of the device's calibration. With a width table the glyphs
// are drawn in measuring mode and the pen travel is taken; without one the text is drawn inside a
// measuring frame (with the HP-GL gate closed by the caller) and the drawn extent is taken.
//
// Text mode (0) runs from the ink of the first to the ink of the last character; character mode (1)
// counts the full advances.

constexpr int32_t kMeasureFailed = -2;
// Room for the statements of one control piece of a text program.
constexpr int kTextControlCapacity = 200;

int32_t MeasureTextLength(const char* program);
// The advance in mm of the characters of a text (no control pieces) drawn in the current settings
// upright and unscaled, from the text base point (STRW). A glyph that fails ends the text there.
double MeasureStringWidth(std::string_view text);
int32_t MeasureCharLength(const char* program);
int32_t MeasureWithMetrics(const char* program, int32_t characterMode);
int32_t MeasureByFrame(const char* program, int32_t characterMode);

// The first and the last character outside control pieces (a CR up to and including the next
// "T/"); both null when there is none.
void FindTextBounds(const char* program, const char*& first, const char*& last);
// Runs the statements of the control piece that starts at the CR cr; returns the position after
// its "T/" (or the end of the program) and the run's code. A piece longer than
// kTextControlCapacity is not run: code MsgBadParameter.
const char* RunTextControl(const char* cr, uint16_t& code);

namespace Testing {
// Off: every control piece is run and followed by the full rebuild of the drawing state, without
// the shortcuts that stand in where the result is the same.
void SetControlPieceShortcuts(bool on);
} // namespace Testing

} // namespace Engine
