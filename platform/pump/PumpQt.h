#pragma once
// The pump of a Qt program; without a QCoreApplication DoEvents() does nothing.

#include "platform/pump/Pump.h"

namespace Pump {

class PumpQt : public EventPump {
public:
    void DoEvents() override;
    Milliseconds Now() const override;
    void Sleep(Milliseconds duration) override;
};

} // namespace Pump
