/*
 * Cuts one line into fields, either at a fixed length or at separators. For separators, every
 * chosen one is first turned into a tab and the line is then cut at its tabs, so a tab left in the
 * line always separates; callers remove tabs beforehand where KeepsTabs is false.
 */
#include "import/TextSplitter.h"

#include "import/RowSink.h"

#include <charconv>
#include <limits>

namespace Import {

namespace {

// One field over the limit is let through so that RowFeed::Add sees 257 fields and refuses the
// row, instead of the surplus vanishing unnoticed.
constexpr size_t FieldLimit = static_cast<size_t>(MaxFields) + 1;

// Cuts the text at its tabs.
std::vector<std::string> CutAtTabs(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < FieldLimit) {
        const size_t tab = text.find('\t', start);
        // Without a further tab the rest of the line is the last field, so an empty line gives one
        // empty field.
        fields.emplace_back(text.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

} // namespace

std::optional<int32_t> ParseFixedLength(std::string_view text) {
    int64_t value = 0;
    if (text.empty())
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12a" stops at the "a" and is refused, as are 0 and
    // negative values.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

bool KeepsTabs(const TextOptions& options) {
    return !options.fixedLength && options.tab;
}

std::vector<std::string> SplitLine(std::string_view line, const TextOptions& options, int32_t length) {
    if (options.fixedLength) {
        std::vector<std::string> fields;
        const auto step = static_cast<size_t>(length);
        // The length must be at least 1, or the position would never move. "ABCDEFG" at length 3
        // gives "ABC", "DEF" and "G".
        for (size_t at = 0; at < line.size() && fields.size() < FieldLimit; at += step)
            fields.emplace_back(line.substr(at, step));
        return fields;
    }
    std::string text(line);
    for (char& c : text)
        if ((options.space && c == ' ') || (options.comma && c == ',') || (options.semicolon && c == ';'))
            c = '\t';
    if (!options.other.empty()) {
        std::string replaced;
        replaced.reserve(text.size());
        size_t start = 0;
        // Searched after the single separators have become tabs, from left to right without
        // overlap: with "--", the line "a---b" gives "a" and "-b".
        for (size_t found; (found = text.find(options.other, start)) != std::string::npos;
             start = found + options.other.size())
            replaced.append(text, start, found - start).push_back('\t');
        replaced.append(text, start);
        text = std::move(replaced);
    }
    return CutAtTabs(text);
}

} // namespace Import
