#pragma once
// The system clipboard, plain text in and out. Texts are UTF-8.
//
// Every operation returns at once with its status: Ok, Busy (another program holds the clipboard
// open; the step may succeed when tried again) or Failed (it cannot succeed; the clipboard is left as
// it was). RetryBudget is the one retry rule of the callers: it repeats a busy step after RetryDelay,
// at most BusyRetries times over all the steps of one call, sleeping through the pump's clock.
//
// Back-ends: ClipboardQt (QGuiApplication's clipboard; Failed without a QGuiApplication) and
// BusyClipboard (tests: a text in memory that reports Busy for a scripted number of steps).
// Current() is the one place that chooses.

#include "platform/pump/Pump.h"

#include <functional>
#include <memory>
#include <string>

namespace Clipboard {

enum class Status { Ok, Busy, Failed };

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Removes whatever the clipboard holds.
    virtual Status Clear() = 0;
    // Replaces the clipboard's content by the text.
    virtual Status SetText(const std::string& text) = 0;
    // The clipboard's text; an empty text when it holds none.
    virtual Status GetText(std::string& text) = 0;
    // Whether the clipboard holds text, without reading it: asked after every key, so a back-end
    // answers from what it keeps (false when it cannot tell).
    virtual bool HasText() = 0;
};

ClipboardService& Current();
// Replaces the back-end in use; nullptr goes back to ClipboardQt.
void Install(std::shared_ptr<ClipboardService> service);

// One call's busy steps are tried again this many times in all, this long after each failure.
inline constexpr int BusyRetries = 11;
inline constexpr Pump::Milliseconds RetryDelay{100};

// The repeats left to the steps of one call.
class RetryBudget {
public:
    // Runs step until it is not Busy or the budget is spent; its last status.
    Status Run(const std::function<Status()>& step);
    int RetriesLeft() const { return retriesLeft_; }

private:
    int retriesLeft_ = BusyRetries;
};

// A call of one step: Run on a budget of its own.
Status RetryWhileBusy(const std::function<Status()>& step);

} // namespace Clipboard
