#pragma once
// The rules of the three start windows: how long one stays, when its timer closes it, and which key
// closes it at once. Times are read from a monotonic clock (the pump's), so a window opened shortly
// before midnight still closes after its display time.

#include <chrono>
#include <string_view>

namespace StartWindowRules {

inline constexpr float kDefaultDisplaySeconds = 3.0F;
inline constexpr std::chrono::milliseconds kTickInterval{1000};

// The display time in seconds from the machine setting "Splash": 3 when the value is missing or
// empty, its number when it reads as one (C locale, surrounding blanks ignored), else 0.
float DisplayTime();
float DisplayTimeOf(std::string_view splashValue);

struct Timing {
    std::chrono::milliseconds start{0};
    float displaySeconds = 0.0F;
};

// True once start + display time lies before now: a tick then closes the window, so it closes at
// the first tick after its display time.
bool TimeIsUp(const Timing& timing, std::chrono::milliseconds now);

// True for a key that types a character (Enter, Escape and the space bar included); a key that types
// nothing, such as an arrow key or Shift alone, does not close the window.
bool ClosesOnKey(std::string_view typedText);

} // namespace StartWindowRules
