#pragma once
// Texts without the blanks at both ends, in the three meanings of "blank" the program reads: spaces
// alone; spaces and tabs; or white space of every kind (also line ends, form feeds and vertical tabs,
// as the C library's isspace in the C locale). Empty when nothing else is left.

#include <string_view>

namespace Registry {

std::string_view TrimmedSpaces(std::string_view text);
std::string_view TrimmedBlanks(std::string_view text);
std::string_view TrimmedWhiteSpace(std::string_view text);

} // namespace Registry
