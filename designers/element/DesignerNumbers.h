#pragma once
// The designers' parameter boxes hold millimetres and counts as text in the user's number format.
// Reading: micrometres are the millimetres times 1000 rounded to the nearest whole number (a half to
// the even neighbour), counts are rounded alike and 16-bit. A text that is no number is a type
// mismatch and a value outside its type an overflow (AppError), each window handling it as it says.
// The lenient reading, for the checks and sums over boxes, takes the number unrounded and counts a
// text that is no number 0.
// Showing rounds the last decimal half away from zero.

#include <cstdint>
#include <string>

namespace DesignerNumbers {

int32_t Micrometres(const std::string& millimetreText);
int16_t Count(const std::string& text);
// The number a box holds, unrounded; a text that is no number counts 0.
double NumberOrZero(const std::string& text);

// Micrometres as millimetres with that many decimals ("0.00" sizes, "0.000" distances, "0.0" depth).
std::string MillimetreText(int32_t micrometres, int decimals);
// A count ("0"); "2.5" shows as "3".
std::string CountText(const std::string& text);

} // namespace DesignerNumbers
