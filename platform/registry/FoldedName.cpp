#include "platform/registry/FoldedName.h"

#include <algorithm>

namespace Registry {

namespace {

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), Folded);
    return folded;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return Folded(x) == Folded(y); });
}

} // namespace Registry
