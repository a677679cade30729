/*
 * Converts between whole-number settings and the decimal texts of the lists. The list builders
 * read each range text as a plain integer and pass it through one formatter, while the parser
 * takes a shown text back in the system locale. Text that is no number leaves either reader as an
 * AppError.
 */
#include "output/engrave/EngraveListNumbers.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"
#include "shell/NumberText.h"

#include <QLocale>
#include <QString>

#include <algorithm>

namespace EngraveProject {

namespace {

constexpr int32_t FrameDepthCount = 20;

// Reads in the C locale whatever the user's number format, with blanks around the number allowed;
// empty text, a fraction or a value beyond int throws.
int32_t RangeValue(const std::string& text) {
    bool ok = false;
    const int value = QString::fromStdString(text).trimmed().toInt(&ok);
    if (!ok)
        throw AppError(ErrTypeMismatch, "Type mismatch: " + text);
    return value;
}

} // namespace

std::string FormatScaled(int32_t value, int32_t divisor) {
    return NumberText::Scaled(value, divisor, 1);
}

int32_t ParseScaled(const std::string& text, int32_t factor) {
    bool ok = false;
    const double number = QLocale::system().toDouble(QString::fromStdString(text).trimmed(), &ok);
    if (!ok)
        throw AppError(ErrTypeMismatch, "Type mismatch: " + text);
    // The product can land just beside a whole number in binary, so it is rounded, not cut off.
    return CheckedMath::Round(number * factor);
}

std::vector<std::string> ScaledEntries(const std::vector<std::string>& range, int32_t divisor) {
    std::vector<std::string> entries;
    entries.reserve(range.size());
    for (const std::string& value : range)
        entries.push_back(FormatScaled(RangeValue(value), divisor));
    return entries;
}

std::vector<std::string> RadiusEntries(const std::vector<std::string>& range, int32_t commonRadius) {
    std::vector<int32_t> radii;
    radii.reserve(range.size() + 1);
    for (const std::string& value : range)
        radii.push_back(RangeValue(value));
    // Going in before the first larger value relies on an ascending range: 1500 among 1000, 2000,
    // 3000 becomes the second entry, and a radius above them all goes last.
    if (commonRadius > 0 && std::find(radii.begin(), radii.end(), commonRadius) == radii.end())
        radii.insert(std::find_if(radii.begin(), radii.end(), [&](int32_t r) { return r > commonRadius; }),
                     commonRadius);
    std::vector<std::string> entries;
    entries.reserve(radii.size());
    for (const int32_t radius : radii)
        entries.push_back(FormatScaled(radius, 1000));
    return entries;
}

std::vector<std::string> FrameDepthEntries() {
    std::vector<std::string> entries;
    for (int32_t tenths = 1; tenths <= FrameDepthCount; ++tenths)
        entries.push_back(FormatScaled(tenths, 10));
    return entries;
}

} // namespace EngraveProject
