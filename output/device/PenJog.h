#pragma once
// What the dialogs that jog the pen over a label's reference points share (the tag measuring of the
// element designer, the label calibration): the bits of a jog code, the work-area widths of the
// device types, and the pen's step, move and pen buttons on the device with the plotter error shown
// when the device refuses them. Positions are device micrometres.

#include <cstdint>

namespace PenJog {

// The bits of a jog code: the point it moves (the first tag's upper-left and lower-right corner,
// the last tag's upper-left corner) and the axis; a negative code moves towards smaller coordinates.
enum Bit : int16_t { FirstUpperLeft = 1, FirstLowerRight = 2, LastUpperLeft = 4, AxisX = 8, AxisY = 16 };

// The work-area width of a device type code, for a pen plotter or an engraver; 0 for a type code the
// table does not know.
int32_t WorkAreaWidth(int32_t typeCode, bool penPlotter);

// The pen one step along the code's axis, the device's y pointing up: true when the device took it;
// false for a code without an axis, and after the plotter error when the device refused.
bool Step(int16_t code, int32_t step);

// The pen to the device position; a refusal shows the plotter error.
void MoveTo(int32_t x, int32_t y);

// The pen buttons: the pen down or up; a refusal shows the plotter error.
void Pen(bool down);

} // namespace PenJog
