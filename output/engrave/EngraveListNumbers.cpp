#include "output/engrave/EngraveListNumbers.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"

#include <QLocale>
#include <QString>

namespace EngraveProject {

namespace {

constexpr int32_t FrameDepthCount = 20;

int32_t RangeValue(const std::string& text) {
    bool ok = false;
    const int value = QString::fromStdString(text).trimmed().toInt(&ok);
    if (!ok)
        throw AppError(ErrTypeMismatch, "Type mismatch: " + text);
    return value;
}

} // namespace

std::string FormatScaled(int32_t value, int32_t divisor) {
    return QLocale::system().toString(static_cast<double>(value) / divisor, 'f', 1).toStdString();
}

int32_t ParseScaled(const std::string& text, int32_t factor) {
    bool ok = false;
    const double number = QLocale::system().toDouble(QString::fromStdString(text).trimmed(), &ok);
    if (!ok)
        throw AppError(ErrTypeMismatch, "Type mismatch: " + text);
    return CheckedMath::Round(number * factor);
}

std::vector<std::string> ScaledEntries(const std::vector<std::string>& range, int32_t divisor) {
    std::vector<std::string> entries;
    entries.reserve(range.size());
    for (const std::string& value : range)
        entries.push_back(FormatScaled(RangeValue(value), divisor));
    return entries;
}

std::vector<std::string> FrameDepthEntries() {
    std::vector<std::string> entries;
    for (int32_t tenths = 1; tenths <= FrameDepthCount; ++tenths)
        entries.push_back(FormatScaled(tenths, 10));
    return entries;
}

} // namespace EngraveProject
