/*
 * List states are kept here as an index into entries, and number texts are made and read in
 * tenths. A list is filled first and then selected in; EnableByEntries settles its state and
 * background, and MarkMixed comes after it, since it reads enabled and would otherwise have its
 * background overwritten.
 */
#include "markingeditor/EditorControls.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace MarkingEditorRules {

void ListControl::Clear() {
    entries.clear();
    shown = -1;
}

std::string ListControl::Text() const {
    return shown >= 0 && shown < static_cast<int32_t>(entries.size()) ? entries[static_cast<size_t>(shown)]
                                                                      : "";
}

void ListControl::Select(const std::string& text) {
    const auto found = std::find(entries.begin(), entries.end(), text);
    if (found == entries.end())
        throw AppError(ErrInvalidProcedureCall, "The list offers no entry " + text);
    shown = static_cast<int32_t>(found - entries.begin());
}

void ListControl::SelectIndex(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(entries.size()))
        throw AppError(ErrInvalidProcedureCall, "Invalid list index " + std::to_string(index));
    shown = index;
}

void ListControl::EnableByEntries(bool substitute) {
    // An empty list stays enabled; only a single entry, which leaves no choice, disables it.
    enabled = entries.size() != 1;
    background = !enabled     ? Background::ButtonFace
                 : substitute ? Background::DefaultsBackground
                              : Background::Window;
}

void ListControl::MarkMixed(bool mixed) {
    if (mixed && enabled)
        background = Background::DefaultsBackground;
}

std::string NumberFormat::Tenths(int32_t tenths) const {
    // Widened so that the lowest 32-bit value has an absolute value. The sign is put separately
    // because the whole part can lose it: -5 gives 0 and 5, shown as "-0.5".
    const int64_t value = tenths;
    const int64_t whole = std::llabs(value) / 10;
    const int64_t fraction = std::llabs(value) % 10;
    return (value < 0 ? "-" : "") + std::to_string(whole) + decimalSeparator + std::to_string(fraction);
}

std::optional<int32_t> NumberFormat::ReadTenths(const std::string& text) const {
    std::string plain = text;
    // std::from_chars knows only the point, so with a comma as separator "2,5" becomes 2.5 and
    // then 25 tenths.
    std::replace(plain.begin(), plain.end(), decimalSeparator, '.');
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return CheckedMath::Round(value * 10);
}

} // namespace MarkingEditorRules
