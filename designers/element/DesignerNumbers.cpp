/*
 * Converts between box texts and whole micrometres or counts. The strict readers go through
 * Number, which throws when the text does not parse; NumberOrZero uses the same parse but falls
 * back to 0.
 */
#include "designers/element/DesignerNumbers.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"
#include "shell/NumberText.h"

namespace DesignerNumbers {

namespace {

double Number(const std::string& text) {
    const auto value = NumberText::Parse(text);
    if (!value)
        throw AppError(ErrTypeMismatch, "Type mismatch");
    return *value;
}

} // namespace

int32_t Micrometres(const std::string& millimetreText) {
    // Rounded, not cut off: 12.3456 mm gives 12346.
    return CheckedMath::Round(Number(millimetreText) * 1000.0);
}

int16_t Count(const std::string& text) {
    return CheckedMath::To16(CheckedMath::Round(Number(text)));
}

double NumberOrZero(const std::string& text) {
    return NumberText::Parse(text).value_or(0.0);
}

std::string MillimetreText(int32_t micrometres, int decimals) {
    return NumberText::FormatHalfAway(micrometres / 1000.0, decimals);
}

std::string CountText(const std::string& text) {
    return NumberText::FormatHalfAway(Number(text), 0);
}

} // namespace DesignerNumbers
