#pragma once
// The pump of a Qt program; without a QCoreApplication DoEvents() does nothing. A redraw lets
// processEvents keep the mouse and key input back; a pump that serves a Stop button drops, while it
// runs, the input of every window but the one in front and the windows it owns.

#include "platform/pump/Pump.h"

namespace Pump {

class PumpQt : public EventPump {
public:
    void DoEvents(Purpose purpose) override;
    Milliseconds Now() const override;
    void Sleep(Milliseconds duration) override;
};

} // namespace Pump
