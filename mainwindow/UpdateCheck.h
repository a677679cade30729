#pragma once
// The evaluation of an update check: which setup program on the update server announces a newer
// version or a newer release than the running installation.

#include "runtime/WinInet.h"

#include <optional>
#include <string_view>

namespace MainWindow {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const CalendarDate&) const = default;
};

// A release date as "YYYY-MM-DD" (the catalogue's form) or "D.M.YYYY"; nullopt for anything else and
// for a day that the month does not have.
std::optional<CalendarDate> ParseReleaseDate(std::string_view text);

// Looks through state.SetupFiles in their order for the first name that begins with ExeName, holds
// "setup" followed by a version of 8 characters, one character, and the date as DDMMYY, and whose
// version is greater (as text) or whose date is later than the installation's. On a hit the name's
// version and date ("DD.MM.20YY") go into Version and LastRelease, updateAvailable is set and the
// result is true.
bool EvaluateUpdateCheck(UpdateStateRecord& state);

} // namespace MainWindow
