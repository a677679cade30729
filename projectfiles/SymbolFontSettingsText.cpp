/*
 * Builds the settings in two passes: SplitItems gathers the items of the lines into one list, then
 * ApplyItem writes them into the settings in that order. One number that WholeNumber rejects
 * throws away the whole result, and so does a field that fails the last check.
 */
#include "projectfiles/SymbolFontSettingsText.h"

#include "platform/error/AppError.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace FileAccess {

namespace {

// The items of one line: split at commas outside double quotes, quotes dropped, blanks trimmed.
void SplitItems(const std::string& line, std::vector<std::string>& items) {
    std::string item;
    // The quote state is local, so an unclosed quote ends with its line. An empty line yields one
    // empty item, which matches no key.
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted) {
            items.emplace_back(Registry::TrimmedBlanks(item));
            item.clear();
        } else
            item.push_back(c);
    }
    items.emplace_back(Registry::TrimmedBlanks(item));
}

int32_t WholeNumber(std::string_view text) {
    text = Registry::TrimmedBlanks(text);
    // from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The range test is negated so that a NaN fails it too, and it comes before the cast, which is
    // undefined outside the range.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
        throw AppError(ErrTypeMismatch, "Type mismatch");
    return static_cast<int32_t>(rounded);
}

// An item shorter than the key is compared whole and so does not match.
bool StartsWithKey(std::string_view item, std::string_view key) {
    return Registry::EqualsFolded(item.substr(0, key.size()), key);
}

void ApplyItem(const std::string& item, SymbolFontSettings& settings) {
    const auto equals = item.find('=');
    const std::string value = equals == std::string::npos ? item : item.substr(equals + 1);
    if (StartsWithKey(item, "FONTNAME"))
        settings.FontName = value;
    else if (StartsWithKey(item, "SYMBOLS"))
        settings.SymbolCount = WholeNumber(value);
    else if (StartsWithKey(item, "FONTWIDTH"))
        settings.FontWidth = WholeNumber(value);
    else if (StartsWithKey(item, "CAPITALHEIGHT"))
        settings.CapitalHeight = WholeNumber(value);
}

} // namespace

SymbolFontSettings SymbolFontSettingsOfLines(const std::vector<std::string>& lines,
                                             const std::string& baseName) {
    SymbolFontSettings settings{true, baseName, 0, 0, 0};
    try {
        std::vector<std::string> items;
        for (const std::string& line : lines)
            SplitItems(line, items);
        for (const std::string& item : items)
            ApplyItem(item, settings);
    } catch (const AppError&) {
        // Fields set before the bad number are dropped as well.
        return {};
    }
    // A font without a name would stand for every marking that names no font.
    if (settings.FontName.empty() || settings.SymbolCount <= 0 || settings.FontWidth <= 0 ||
        settings.CapitalHeight == 0)
        return {};
    return settings;
}

} // namespace FileAccess
