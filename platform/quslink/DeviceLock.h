#pragma once
// The lock of one device of the USB access library: taken per thread, and a thread may take it
// again while it holds it (each take is given back by one release). Other threads wait at most
// QusLockWaitMs.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace QusLink {

class DeviceLock {
public:
    uint32_t Take();
    // QusStatusLockNotHeld when the calling thread holds no take.
    uint32_t Release();
    // Waits until no other thread holds the lock, then drops the calling thread's takes.
    uint32_t EndUse();

private:
    // Waits until the lock is free or the calling thread's; false after QusLockWaitMs.
    bool WaitForTurn(std::unique_lock<std::mutex>& guard);

    std::mutex mutex_;
    std::condition_variable freed_;
    std::thread::id owner_;
    uint32_t depth_ = 0;
};

} // namespace QusLink
