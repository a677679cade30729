#pragma once
// Every wait of the device layer goes through one clock, so tests run without waiting.

#include <cstdint>

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

// The clock given to SetDeviceClock, else the system's.
DeviceClock& CurrentDeviceClock();
// Null restores the system clock; the caller keeps the clock alive while it is current.
void SetDeviceClock(DeviceClock* clock);
