#include "platform/pump/Pump.h"

#include "platform/pump/PumpQt.h"

namespace Pump {

namespace {

std::unique_ptr<EventPump>& Installed() {
    static std::unique_ptr<EventPump> pump;
    return pump;
}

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

} // namespace Pump
