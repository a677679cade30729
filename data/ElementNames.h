#pragma once
// What an element name must be before anything is stored under it: an element without a name (empty,
// or blanks alone) shows as an empty line of the library that no command can pick, and its labels are
// named "<label>\" as if they belonged to no element.

#include <string_view>

inline bool IsBlankElementName(std::string_view name) {
    return name.find_first_not_of(" \t") == std::string_view::npos;
}
