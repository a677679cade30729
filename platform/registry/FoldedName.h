#pragma once
// Key and value names folded for comparison without regard to letter case (ASCII letters).

#include <string>
#include <string_view>

namespace Registry {

std::string FoldedName(std::string_view name);
// True when a and b differ at most in the letter case of ASCII letters.
bool EqualsFolded(std::string_view a, std::string_view b);

} // namespace Registry
