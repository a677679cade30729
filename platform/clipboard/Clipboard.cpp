/*
 * Keeps the one installed back-end and repeats busy steps for the callers.
 */
#include "platform/clipboard/Clipboard.h"

#include "platform/clipboard/ClipboardQt.h"

namespace Clipboard {

namespace {

// Made on first use, so no order of static initialisation matters.
std::shared_ptr<ClipboardService>& Installed() {
    static std::shared_ptr<ClipboardService> service = std::make_shared<ClipboardQt>();
    return service;
}

} // namespace

ClipboardService& Current() {
    return *Installed();
}

void Install(std::shared_ptr<ClipboardService> service) {
    Installed() = service ? std::move(service) : std::make_shared<ClipboardQt>();
}

Status RetryBudget::Run(const std::function<Status()>& step) {
    Status status = step();
    // A step that stays busy runs twelve times with eleven sleeps, 1.1 seconds in all; retries
    // spent on one step are missing for the next on the same budget.
    while (status == Status::Busy && retriesLeft_ > 0) {
        --retriesLeft_;
        Pump::Sleep(RetryDelay);
        status = step();
    }
    return status;
}

Status RetryWhileBusy(const std::function<Status()>& step) {
    RetryBudget budget;
    return budget.Run(step);
}

} // namespace Clipboard
