#pragma once
// Numbers in the dialogs' text boxes: read and written in the user's locale (QLocale::system()),
// formatted with a fixed number of decimals rounded on the decimal value.

#include <optional>
#include <string>

namespace NumberText {

// The text as a number in the user's locale (blanks around it allowed); nullopt when it is none.
std::optional<double> Parse(const std::string& text);
// The value with that many decimals, the last one rounded half to even ("0.0", "0.000").
std::string Format(double value, int decimals);
// The same with a half rounded away from zero (0.125 -> "0.13"), as the designers show their boxes.
std::string FormatHalfAway(double value, int decimals);
// The value rounded to that many decimals, half to even on the decimal value (2.25 -> 2.2).
double RoundDecimals(double value, int decimals);

} // namespace NumberText
