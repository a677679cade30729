/*
 * Turns setup file names into a version and a date and compares them with the installation's. Each
 * date passes through one chain: split into three fields, read as digits, checked against the
 * calendar. A field that fails empties the whole date, and a name without a valid date is passed
 * over.
 */
#include "mainwindow/UpdateCheck.h"

#include <array>
#include <charconv>
#include <string>

namespace MainWindow {

namespace {

std::optional<int> Digits(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    // from_chars accepts a minus sign, so "-0" gets past the test for negative values and is
    // refused here.
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    return value;
}

int DaysIn(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<CalendarDate> Checked(std::optional<int> year, std::optional<int> month,
                                    std::optional<int> day) {
    // The month is checked before DaysIn uses it as an array index.
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysIn(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

// The three fields of text split at the separator, or nothing when it has not exactly three.
std::optional<std::array<std::string_view, 3>> Fields(std::string_view text, char separator) {
    std::array<std::string_view, 3> fields;
    for (size_t i = 0; i < 3; ++i) {
        const size_t end = text.find(separator);
        if ((end == std::string_view::npos) != (i == 2))
            return std::nullopt;
        fields[i] = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return fields;
}

// Up to count characters of s from position, fewer when s ends earlier.
std::string_view Part(std::string_view s, size_t position, size_t count) {
    // substr throws when the position lies beyond the end, so a short name gives an empty part
    // instead.
    return position >= s.size() ? std::string_view() : s.substr(position, count);
}

} // namespace

std::optional<CalendarDate> ParseReleaseDate(std::string_view text) {
    if (const auto iso = Fields(text, '-'); iso && (*iso)[0].size() == 4)
        return Checked(Digits((*iso)[0]), Digits((*iso)[1]), Digits((*iso)[2]));
    if (const auto dotted = Fields(text, '.'))
        return Checked(Digits((*dotted)[2]), Digits((*dotted)[1]), Digits((*dotted)[0]));
    return std::nullopt;
}

bool EvaluateUpdateCheck(UpdateStateRecord& state) {
    const auto installed = ParseReleaseDate(state.LastRelease);
    for (const std::string& name : state.SetupFiles) {
        if (!std::string_view(name).starts_with(state.ExeName))
            continue;
        const size_t setup = name.find("setup");
        if (setup == std::string::npos)
            continue;
        // After "setup" in "setup12345678_150324.exe", the version is "12345678", one character is
        // skipped, and 15, 03 and 24 become "15.03.2024".
        const size_t p = setup + 5;
        const std::string version(Part(name, p, 8));
        const std::string date = std::string(Part(name, p + 9, 2)) + "." +
                                 std::string(Part(name, p + 11, 2)) + ".20" +
                                 std::string(Part(name, p + 13, 2));
        const auto found = ParseReleaseDate(date);
        if (!found || !installed)
            continue;
        // Either a greater version or a later date is enough; the search ends at the first such
        // name, not at the newest.
        if (version <= state.Version && *found <= *installed)
            continue;
        // The hit becomes the new basis of comparison, so a second call with the same list does
        // not report this name again.
        state.Version = version;
        state.LastRelease = date;
        state.updateAvailable = true;
        return true;
    }
    return false;
}

} // namespace MainWindow
