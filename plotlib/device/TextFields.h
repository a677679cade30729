#pragma once
// The fixed-size, zero-terminated text fields of the library's records (PlotChannel,
// PlotterListEntry): read up to their terminator, written cut to fit.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

// The field's text up to its first zero, at most size characters.
inline std::string_view FieldText(const char* field, std::size_t size) {
    return {field, strnlen(field, size)};
}

template <std::size_t Size> std::string_view FieldText(const char (&field)[Size]) {
    return FieldText(field, Size);
}

// Copies the text into the field, cut to size - 1 characters, and terminates it.
inline void CopyToField(char* field, std::size_t size, std::string_view text) {
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

template <std::size_t Size> void CopyToField(char (&field)[Size], std::string_view text) {
    CopyToField(field, Size, text);
}
