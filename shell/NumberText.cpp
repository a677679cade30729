#include "shell/NumberText.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace NumberText {

std::optional<double> Parse(const std::string& text) {
    bool ok = false;
    const double value = QLocale::system().toDouble(QString::fromStdString(text).trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

// Whether the shortest decimal text of the value ends in a 5 just past that many decimals: 2.675 is a
// half, as typed, although its binary value lies below it.
bool IsTypedHalf(double value, int decimals) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const std::string digits(buffer, written.ptr);
    const std::size_t point = digits.find('.');
    return point != std::string::npos &&
           digits.size() == point + 1 + static_cast<std::size_t>(decimals) + 1 && digits.back() == '5';
}

// The value rounded to that many decimals; a half goes to the even neighbour or away from zero.
double Round(double value, int decimals, bool halfToEven) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double nearest = std::nearbyint(scaled);
    const bool whole = std::abs(scaled - nearest) <= 1e-9 * std::max(1.0, std::abs(scaled));
    const bool half = !whole && IsTypedHalf(value, decimals);
    if (!half)
        return (whole ? nearest : std::round(scaled)) / scale;
    const double toZero = std::trunc(scaled + (scaled < 0 ? -1e-9 : 1e-9));
    const double awayFromZero = toZero + (scaled < 0 ? -1 : 1);
    if (!halfToEven)
        return awayFromZero / scale;
    return (std::fmod(toZero, 2.0) == 0 ? toZero : awayFromZero) / scale;
}

std::string FormatRounded(double rounded, int decimals) {
    // + 0.0 turns a negative zero into zero.
    QString text = QLocale::system().toString(rounded + 0.0, 'f', decimals);
    text.remove(QLocale::system().groupSeparator());
    return text.toStdString();
}

} // namespace

double RoundDecimals(double value, int decimals) {
    return Round(value, decimals, true);
}

std::string Format(double value, int decimals) {
    return FormatRounded(RoundDecimals(value, decimals), decimals);
}

std::string FormatHalfAway(double value, int decimals) {
    return FormatRounded(Round(value, decimals, false), decimals);
}

std::string Scaled(int64_t value, int64_t divisor, int minDecimals) {
    constexpr int MaxDecimals = 9;
    if (divisor == 0)
        return Format(0, minDecimals);
    int decimals = 0;
    // The decimals the quotient needs: the fewest powers of ten that make value a whole multiple of
    // the divisor (its remainder shifted one decimal at a time).
    for (int64_t rest = value % divisor; rest != 0 && decimals < MaxDecimals; ++decimals)
        rest = rest * 10 % divisor;
    return Format(static_cast<double>(value) / static_cast<double>(divisor), std::max(decimals, minDecimals));
}

std::string Shown(const std::string& stored) {
    const auto digit = [&](std::size_t at) {
        return at < stored.size() && stored[at] >= '0' && stored[at] <= '9';
    };
    std::size_t point = stored.starts_with('-') ? 1 : 0;
    while (digit(point))
        ++point;
    if (point == 0 || !digit(point - 1) || point >= stored.size() || stored[point] != '.' ||
        !digit(point + 1))
        return stored;
    return stored.substr(0, point) + QLocale::system().decimalPoint().toStdString() +
           stored.substr(point + 1);
}

} // namespace NumberText
