#include "plotlib/exports/ProgramNumbers.h"

#include <array>
#include <charconv>

namespace ProgramNumbers {

std::string Fixed(double value, int decimals) {
    // Enough for any double in fixed notation with a few decimals.
    std::array<char, 400> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return {text.data(), written.ptr};
}

std::string Mm(double millimetres) {
    return Fixed(millimetres, 3);
}

} // namespace ProgramNumbers
