/*
 * Hands one device to one thread at a time by an owner and a depth, both guarded by a mutex that
 * is held only briefly. A waiter sleeps on the condition variable until the depth is 0, or passes
 * at once if it is the owner.
 */
#include "platform/quslink/DeviceLock.h"

#include "platform/quslink/QusLink.h"

#include <chrono>

namespace QusLink {

bool DeviceLock::WaitForTurn(std::unique_lock<std::mutex>& guard) {
    const std::thread::id self = std::this_thread::get_id();
    return freed_.wait_for(guard, std::chrono::milliseconds(QusLockWaitMs),
                           [&] { return depth_ == 0 || owner_ == self; });
}

uint32_t DeviceLock::Take() {
    std::unique_lock guard(mutex_);
    if (!WaitForTurn(guard)) {
        return QusStatusTimedOut;
    }
    owner_ = std::this_thread::get_id();
    ++depth_;
    return QusStatusSuccess;
}

uint32_t DeviceLock::Release() {
    std::unique_lock guard(mutex_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) {
        return QusStatusLockNotHeld;
    }
    // After two takes the first release leaves depth 1 and the owner in place; the second wakes
    // the waiters.
    if (--depth_ == 0) {
        owner_ = {};
        guard.unlock();
        freed_.notify_all();
    }
    return QusStatusSuccess;
}

uint32_t DeviceLock::EndUse() {
    std::unique_lock guard(mutex_);
    if (!WaitForTurn(guard)) {
        return QusStatusTimedOut;
    }
    depth_ = 0;
    owner_ = {};
    guard.unlock();
    freed_.notify_all();
    return QusStatusSuccess;
}

} // namespace QusLink
