#pragma once
// The message pump and the clock of the main thread: DoEvents() lets the program's windows handle
// what is waiting during a long run, for the purpose the caller names; Now() and Sleep() measure and
// wait. Every place the program pumps is listed in Pumps.md beside this file, with its purpose.
//
// Back-ends: PumpQt (QCoreApplication::processEvents, the steady clock, a real sleep) and
// ScriptedPump (tests: a clock that moves only when slept on, and actions run at a given DoEvents
// call). Current() is the one place that chooses.
//
// While a pump runs, the program's handlers that take the handler gate (HandlerGate.h) do not run:
// what would start one waits until the pump has returned.

#include <chrono>
#include <memory>

namespace Pump {

using Milliseconds = std::chrono::milliseconds;

// What a pump is for; it decides which mouse and key input the windows get while it runs.
enum class Purpose {
    // The windows redraw, timers and posted calls run; mouse and key input waits in the queue until
    // the event loop has it again, after the handler that pumps has returned.
    Redraw,
    // The Stop, Cancel or Pause of the window a run belongs to, the window in front (the active
    // modal window, else the active window): input reaches that window and the windows it owns (its
    // message boxes, its lists' pop-ups); input to every other window is dropped.
    ServeStop,
};

class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles the events waiting for the main thread and returns; never waits for new ones.
    virtual void DoEvents(Purpose purpose) = 0;
    // A monotonic time, for measuring intervals only.
    virtual Milliseconds Now() const = 0;
    // Blocks the calling thread for the given time; events are not handled meanwhile.
    virtual void Sleep(Milliseconds duration) = 0;
};

EventPump& Current();
// Replaces the pump in use; nullptr goes back to PumpQt.
void Install(std::unique_ptr<EventPump> pump);

// Runs the pump in use for the purpose; the handler gate is busy until it returns.
void DoEvents(Purpose purpose);
// True while a DoEvents call runs.
bool Pumping();

inline Milliseconds Now() {
    return Current().Now();
}
inline void Sleep(Milliseconds duration) {
    Current().Sleep(duration);
}

} // namespace Pump
