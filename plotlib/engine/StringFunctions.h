#pragma once
// The string operations of expressions (SCUT, STON, NTOS, SRCH) and the name comparison that the
// variable store shares.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Strings that NTOS writes are cut to this many characters.
constexpr int NumberTextCapacity = 60;

// from..to kept; with a negative from, -from-1 .. -to-1 cut out.
std::string CutText(std::string_view text, int64_t from, int64_t to);
// The number the text holds in the format's one conversion; HUGE (infinity) when it does not.
double TextToNumber(std::string_view text, std::string_view format);
// The value printed with the format's one conversion, a decimal point put in for whole-number
// conversions when decimals >= 0; empty when the format is refused.
std::string NumberToText(double value, std::string_view format, int64_t decimals);
// 0-based position of needle in text; -1 when it does not occur.
int64_t SearchText(std::string_view text, std::string_view needle);
// Compares up to length characters; a character of terminators counts as 0. 0 when equal.
int16_t CompareNames(const char* a, const char* b, int length, std::string_view terminators);

} // namespace Engine
