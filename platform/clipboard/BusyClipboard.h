#pragma once
// The clipboard of a test: a text in memory. The next HoldFor() operations report Busy and change
// nothing, and HoldAgainAfter() holds it once more after that many free operations; FailNext() makes
// the next one fail. Every operation is counted.

#include "platform/clipboard/Clipboard.h"

#include <string>
#include <utility>

namespace Clipboard {

class BusyClipboard : public ClipboardService {
public:
    explicit BusyClipboard(std::string text = {}) : text_(std::move(text)) {}
    // Another program holds the clipboard for the next steps operations.
    BusyClipboard& HoldFor(int steps);
    // After the hold of HoldFor ends and freeSteps operations have gone through, holds for steps more.
    BusyClipboard& HoldAgainAfter(int freeSteps, int steps);
    BusyClipboard& FailNext();

    Status Clear() override;
    Status SetText(const std::string& text) override;
    Status GetText(std::string& text) override;
    bool HasText() override { return !text_.empty(); }

    const std::string& Text() const { return text_; }
    int Operations() const { return operations_; }

private:
    // The status of the next operation, before it runs.
    Status Next();
    std::string text_;
    int busySteps_ = 0;
    int freeSteps_ = 0;
    int laterBusySteps_ = 0;
    bool failNext_ = false;
    int operations_ = 0;
};

} // namespace Clipboard
