#include "projectfiles/FileAccessSymbols.h"

#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/TextLines.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <strings.h>
#include <vector>

namespace FileAccess {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The items of one line: split at commas outside double quotes, quotes dropped, blanks trimmed.
void SplitItems(const std::string& line, std::vector<std::string>& items) {
    std::string item;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted) {
            items.emplace_back(TrimBlanks(item));
            item.clear();
        } else
            item.push_back(c);
    }
    items.emplace_back(TrimBlanks(item));
}

int32_t WholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const double rounded = std::nearbyint(value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
        throw AppError(ErrTypeMismatch, "Type mismatch");
    return static_cast<int32_t>(rounded);
}

bool StartsWithKey(std::string_view item, std::string_view key) {
    return item.size() >= key.size() && strncasecmp(item.data(), key.data(), key.size()) == 0;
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

SymbolFontSettings ReadSymbolFontSettings(const std::filesystem::path& folder, const std::string& baseName) {
    const std::filesystem::path ini = folder / (baseName + ".ini");
    if (!std::filesystem::exists(ini)) {
        if (!std::filesystem::exists(folder / (baseName + ".bin")))
            return {};
        return {true, baseName, 1, 80, 80};
    }
    SymbolFontSettings settings{true, baseName, 0, 0, 0};
    std::vector<std::string> items;
    for (const std::string& line : ReadTextLines(ini))
        SplitItems(line, items);
    // A value that is no number makes no font; a file that cannot be read is told of by the caller.
    try {
        for (const std::string& item : items)
            ApplyItem(item, settings);
    } catch (const AppError&) {
        return {};
    }
    // A font without a name would stand for every marking that names no font.
    if (settings.FontName.empty() || settings.SymbolCount <= 0 || settings.FontWidth <= 0 ||
        settings.CapitalHeight == 0)
        return {};
    return settings;
}

void GetOemSymbols() {
    OemSymbolFont = {};
    Messages::Guard("FileAccess.GetOemSymbols",
                    [] { OemSymbolFont = ReadSymbolFontSettings(Global::ProgramFolder(), "Oem_Symbols"); });
}

void GetUserSymbols() {
    UserSymbolFont = {};
    Messages::Guard("FileAccess.GetUserSymbols",
                    [] { UserSymbolFont = ReadSymbolFontSettings(Global::ProgramFolder(), "User_Symbols"); });
}

} // namespace FileAccess
