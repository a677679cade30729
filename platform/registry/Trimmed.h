#pragma once
// Texts without the blanks at both ends, in the two meanings of "blank" the program reads: spaces
// alone, or spaces and tabs. Empty when nothing else is left.

#include <string_view>

namespace Registry {

std::string_view TrimmedSpaces(std::string_view text);
std::string_view TrimmedBlanks(std::string_view text);

} // namespace Registry
