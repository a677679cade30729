#pragma once
// Key and value names folded for comparison without regard to letter case (ASCII letters).

#include <string>
#include <string_view>

namespace Registry {

std::string FoldedName(std::string_view name);

} // namespace Registry
