#pragma once
// Hand-written readers of the fixed-format statement fields: decimal and hexadecimal numbers read as
// the firmware's scanf formats read them (%hd, %lx, %4hx, %5lx, %1hx), from a window of at most the
// next 20 characters that never reaches past the statement's CR or the end of the text.

#include <cstdint>
#include <string_view>

namespace Engine {

constexpr int FieldWindowLength = 20;

// The window at p: up to 20 characters, ending before a CR or NUL.
std::string_view FieldWindow(const char* p);

// "%hd": leading white space, an optional sign, decimal digits; the value wraps to 16 bits.
// consumed counts every character used (white space included). False when no digit follows.
bool ScanDecimal(std::string_view window, int16_t& value, int& consumed);
// "%<width>lx": leading white space, an optional sign and "0x", hexadecimal digits; width (0: no
// limit) counts the characters after the white space.
bool ScanHex(std::string_view window, int width, uint32_t& value, int& consumed);
// White space as a scanf format's white space matches it: any run, also none.
int SkipWhiteSpace(std::string_view window);

} // namespace Engine
