/*
 * Supplies the device layer's clock: the one last set, if not null, else a system clock built on
 * first use whose Sleep blocks the calling thread.
 */
#include "plotlib/device/DeviceClock.h"

#include <chrono>
#include <thread>

namespace {

class SystemClock final : public DeviceClock {
public:
    void Sleep(uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

DeviceClock* chosenClock = nullptr;

} // namespace

DeviceClock& CurrentDeviceClock() {
    static SystemClock system;
    return chosenClock != nullptr ? *chosenClock : system;
}

void SetDeviceClock(DeviceClock* clock) {
    chosenClock = clock;
}
