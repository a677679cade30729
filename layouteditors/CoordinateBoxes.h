#pragma once
// Reading the coordinate boxes, the same in both editors: the numbers typed in the boxes a value
// takes, read all or none, so a value is stored only when every box it needs holds a number.

#include "shell/NumberText.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace LayoutEditors {

// What a coordinate box's text came to, as Enter and leaving the box take it alike: refused (not a
// number, or values the label refuses, the message shown) or taken; next is the box Enter moves the
// focus to once the component's values are stored, or are those the boxes showed already.
struct CoordinateEntry {
    bool taken = false;
    std::optional<int> next;
    bool operator==(const CoordinateEntry&) const = default;
};

// The first four boxes, which every straight component and drilling takes.
inline constexpr std::array<int, 4> FirstFourBoxes = {0, 1, 2, 3};

// The numbers in the boxes named (the others 0), box k's text given by text(k); nullopt when one of
// them is not a number.
template <std::size_t N>
std::optional<std::array<double, N>> BoxNumbers(std::span<const int> boxes,
                                                const std::function<std::string(int)>& text) {
    std::array<double, N> numbers{};
    for (const int box : boxes) {
        const std::optional<double> value = NumberText::Parse(text(box));
        if (!value)
            return std::nullopt;
        numbers.at(static_cast<std::size_t>(box)) = *value;
    }
    return numbers;
}

} // namespace LayoutEditors
