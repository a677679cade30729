/*
 * Keeps the pump in use and counts the nested DoEvents runs, telling the handler gate when the
 * outermost one ends.
 */
#include "platform/pump/Pump.h"

#include "platform/pump/HandlerGate.h"
#include "platform/pump/PumpQt.h"

namespace Pump {

namespace {

std::unique_ptr<EventPump>& Installed() {
    static std::unique_ptr<EventPump> pump;
    return pump;
}

int depth = 0;

} // namespace

EventPump& Current() {
    auto& pump = Installed();
    if (!pump) {
        pump = std::make_unique<PumpQt>();
    }
    return *pump;
}

void Install(std::unique_ptr<EventPump> pump) {
    Installed() = std::move(pump);
}

void DoEvents(Purpose purpose) {
    struct Depth {
        Depth() { ++depth; }
        // Lowers the count before the call, because the gate asks Pumping and would release
        // nothing at depth 1; a pump that throws gets here too.
        ~Depth() {
            if (--depth == 0)
                Handlers().PumpEnded();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } running;
    Current().DoEvents(purpose);
}

bool Pumping() {
    return depth > 0;
}

} // namespace Pump
