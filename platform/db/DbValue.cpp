#include "platform/db/DbValue.h"

#include "platform/error/AppError.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Db {

namespace {

double ParseNumber(const std::string& text) {
    std::string_view digits = Registry::TrimmedWhiteSpace(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    double result = 0;
    // from_chars takes no leading plus, hence the step above. It stops at the first character that
    // does not fit, so "12abc" is caught by comparing end with the end of the text.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size())
        throw AppError(ErrTypeMismatch, "Type mismatch");
    return result;
}

} // namespace

double ToDouble(const Value& v) {
    if (v.IsInteger())
        return static_cast<double>(v.Integer());
    if (v.IsReal())
        return v.Real();
    if (v.IsText())
        return ParseNumber(v.Text());
    throw AppError(ErrTypeMismatch, "Invalid use of Null");
}

int32_t ToInt32(const Value& v) {
    if (v.IsInteger()) {
        if (v.Integer() < std::numeric_limits<int32_t>::min() ||
            v.Integer() > std::numeric_limits<int32_t>::max())
            throw AppError(ErrOverflow, "Overflow");
        return static_cast<int32_t>(v.Integer());
    }
    const double rounded = std::nearbyint(ToDouble(v));
    // Tested after rounding: 2147483647.4 fits, 2147483647.5 overflows. The negated form also
    // catches NaN, for which both comparisons are false.
    if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
        throw AppError(ErrOverflow, "Overflow");
    return static_cast<int32_t>(rounded);
}

bool ToBool(const Value& v) {
    if (v.IsText()) {
        const std::string_view text = Registry::TrimmedWhiteSpace(v.Text());
        if (Registry::EqualsFolded(text, "true"))
            return true;
        if (Registry::EqualsFolded(text, "false"))
            return false;
    }
    return ToDouble(v) != 0;
}

std::string ToText(const Value& v) {
    if (v.IsText())
        return v.Text();
    if (v.IsNull())
        return {};
    // Enough for the longest 64-bit integer (20 characters) and the shortest exact form of a
    // double.
    char buffer[32];
    const auto result = v.IsInteger() ? std::to_chars(buffer, buffer + sizeof buffer, v.Integer())
                                      : std::to_chars(buffer, buffer + sizeof buffer, v.Real());
    return std::string(buffer, result.ptr);
}

} // namespace Db
