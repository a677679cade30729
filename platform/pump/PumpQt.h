#pragma once
// The pump of a Qt program; without a QCoreApplication DoEvents() does nothing. A redraw lets
// processEvents keep the mouse and key input back. A pump that serves a Stop button runs the serving
// installed with InstallServing: the widgets' one (PumpWidgets.h) drops, while it runs, the input of
// every window but the one in front and the windows it owns. Until one is installed a Stop pump lets
// no input through, as a redraw: it waits in the queue, and no window's handler runs meanwhile.

#include "platform/pump/Pump.h"

namespace Pump {

// Handles the events waiting for the main thread, for a pump that serves a Stop button.
using Serving = void (*)();
// Replaces the serving of a Stop pump; nullptr goes back to keeping the input waiting.
void InstallServing(Serving serve);

class PumpQt : public EventPump {
public:
    void DoEvents(Purpose purpose) override;
    Milliseconds Now() const override;
    void Sleep(Milliseconds duration) override;
};

} // namespace Pump
