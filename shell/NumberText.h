#pragma once
// Numbers in the dialogs' text boxes: read and written in the user's locale (QLocale::system()),
// formatted with a fixed number of decimals rounded on the decimal value.

#include <cstdint>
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
// value / divisor with at least minDecimals decimals and every further one it holds, so that a length
// shown keeps its digits: 15 / 10 "1.5", 1250 / 1000 "1.25", 2000 / 1000 "2.0" (at most 9 decimals).
std::string Scaled(int64_t value, int64_t divisor, int minDecimals);
// A number the data files hold as text, alone or before its unit ("0.3", "0.5 mm"), as the user's
// locale writes it: the decimal point of the leading number becomes the locale's ("0,5 mm"). A text
// that does not begin with a decimal number is shown as it stands.
std::string Shown(const std::string& stored);

} // namespace NumberText
