#include "shell/NumberText.h"

#include <QLocale>
#include <QString>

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

double RoundDecimals(double value, int decimals) {
    // The shortest decimal text of the value decides the halves: 2.675 is a half, as typed.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string digits(buffer, written.ptr);
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    const double nearest = std::nearbyint(scaled);
    if (std::abs(scaled - nearest) > 1e-9 * std::max(1.0, std::abs(scaled))) {
        // Not a whole number of the last decimal: it is a half when the decimal text says so.
        const std::size_t point = digits.find('.');
        if (point != std::string::npos && digits.find('e') == std::string::npos &&
            digits.size() == point + 1 + static_cast<std::size_t>(decimals) + 1 && digits.back() == '5') {
            const double lower = std::floor(scaled + 1e-9);
            scaled = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
            return scaled / scale;
        }
        return std::round(scaled) / scale;
    }
    return nearest / scale;
}

std::string Format(double value, int decimals) {
    // + 0.0 turns a negative zero into zero.
    const double rounded = RoundDecimals(value, decimals) + 0.0;
    QString text = QLocale::system().toString(rounded, 'f', decimals);
    text.remove(QLocale::system().groupSeparator());
    return text.toStdString();
}

} // namespace NumberText
