/*
 * Turns the stored display time into seconds and decides, from clock readings and typed text, when
 * a start window closes.
 */
#include "shell/StartWindowRules.h"

#include "platform/registry/Trimmed.h"
#include "shell/Win32Api.h"

#include <charconv>
#include <cmath>

namespace StartWindowRules {

float DisplayTime() {
    return DisplayTimeOf(Win32Api::GetProgramValue("Splash"));
}

float DisplayTimeOf(std::string_view splashValue) {
    if (splashValue.empty()) {
        return kDefaultDisplaySeconds;
    }
    const std::string_view number = Registry::TrimmedSpaces(splashValue);
    // Blanks alone count as a value that is no number and give 0, unlike the empty value above.
    if (number.empty()) {
        return 0.0F;
    }
    float seconds = 0.0F;
    // The whole text has to be read: "2.5" gives 2.5, but "3s" stops before the s and gives 0.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    // from_chars reads "nan" and "inf" too; a display time that never ends would keep start-up waiting.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds)) {
        return 0.0F;
    }
    return seconds;
}

bool TimeIsUp(const Timing& timing, std::chrono::milliseconds now) {
    const double elapsedMs = static_cast<double>((now - timing.start).count());
    // Strictly less: with 3 seconds, 3000 ms elapsed is not yet up, 3001 ms is.
    return static_cast<double>(timing.displaySeconds) * 1000.0 < elapsedMs;
}

bool ClosesOnKey(std::string_view typedText) {
    return !typedText.empty();
}

} // namespace StartWindowRules
