/*
 * Strict decimal parsing, on which the trimming and the throwing reader both rest, and rounding of
 * reals.
 */
#include "markingeditor/EditorNumbers.h"

#include "platform/error/AppError.h"

#include <charconv>
#include <cmath>

namespace MarkingEditorRules {

std::optional<int32_t> ReadWholeNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character it can't use, so "12a" yields 12 with end short
    // of the text; the end test refuses it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int32_t> ReadTrimmedWholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return ReadWholeNumber(text);
}

int32_t WholeNumber(const std::string& text) {
    const std::optional<int32_t> value = ReadWholeNumber(text);
    if (!value)
        throw AppError(ErrTypeMismatch, "Type mismatch: " + text);
    return *value;
}

int32_t Nearest(double value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The result must fit 32 bits.
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace MarkingEditorRules
