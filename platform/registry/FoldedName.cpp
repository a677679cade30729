#include "platform/registry/FoldedName.h"

#include <algorithm>

namespace Registry {

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), FoldedChar);
    return folded;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return FoldedChar(x) == FoldedChar(y); });
}

} // namespace Registry
