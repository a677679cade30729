#include "shell/startup/ProgramServices.h"

#include "platform/pump/Pump.h"

void ProgramServices::ProcessEvents() {
    Pump::DoEvents();
}
