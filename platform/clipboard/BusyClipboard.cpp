/*
 * Plays a scripted clipboard: Clear, SetText and GetText each take one status from Next and touch
 * the text only when it is Ok. The script methods return the object, so they can be chained.
 */
#include "platform/clipboard/BusyClipboard.h"

namespace Clipboard {

BusyClipboard& BusyClipboard::HoldFor(int steps) {
    busySteps_ = steps;
    return *this;
}

BusyClipboard& BusyClipboard::HoldAgainAfter(int freeSteps, int steps) {
    freeSteps_ = freeSteps;
    laterBusySteps_ = steps;
    return *this;
}

BusyClipboard& BusyClipboard::FailNext() {
    failNext_ = true;
    return *this;
}

// A pending failure comes first and uses up no busy step; the second hold waits until the first
// has run out.
Status BusyClipboard::Next() {
    ++operations_;
    if (failNext_) {
        failNext_ = false;
        return Status::Failed;
    }
    if (busySteps_ > 0) {
        --busySteps_;
        return Status::Busy;
    }
    if (laterBusySteps_ > 0) {
        if (freeSteps_ > 0) {
            --freeSteps_;
            return Status::Ok;
        }
        // This call is already the first busy one: HoldAgainAfter(2, 3) gives two Ok, then Busy
        // here and twice more.
        busySteps_ = laterBusySteps_ - 1;
        laterBusySteps_ = 0;
        return Status::Busy;
    }
    return Status::Ok;
}

Status BusyClipboard::Clear() {
    const Status status = Next();
    if (status == Status::Ok)
        text_.clear();
    return status;
}

Status BusyClipboard::SetText(const std::string& text) {
    const Status status = Next();
    if (status == Status::Ok)
        text_ = text;
    return status;
}

Status BusyClipboard::GetText(std::string& text) {
    const Status status = Next();
    if (status == Status::Ok)
        text = text_;
    return status;
}

} // namespace Clipboard
