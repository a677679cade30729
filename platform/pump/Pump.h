#pragma once
// The message pump and the clock of the main thread: DoEvents() lets the program's windows handle
// what is waiting (repaint, a Cancel button) during a long run; Now() and Sleep() measure and wait.
//
// Back-ends: PumpQt (QCoreApplication::processEvents, the steady clock, a real sleep) and
// ScriptedPump (tests: a clock that moves only when slept on, and actions run at a given DoEvents
// call). Current() is the one place that chooses.

#include <chrono>
#include <memory>

namespace Pump {

using Milliseconds = std::chrono::milliseconds;

class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles the events waiting for the main thread and returns; never waits for new ones.
    virtual void DoEvents() = 0;
    // A monotonic time, for measuring intervals only.
    virtual Milliseconds Now() const = 0;
    // Blocks the calling thread for the given time; events are not handled meanwhile.
    virtual void Sleep(Milliseconds duration) = 0;
};

EventPump& Current();
// Replaces the pump in use; nullptr goes back to PumpQt.
void Install(std::unique_ptr<EventPump> pump);

inline void DoEvents() {
    Current().DoEvents();
}
inline Milliseconds Now() {
    return Current().Now();
}
inline void Sleep(Milliseconds duration) {
    Current().Sleep(duration);
}

} // namespace Pump
