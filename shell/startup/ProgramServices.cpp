#include "shell/startup/ProgramServices.h"

#include "platform/pump/Pump.h"
#include "view/Win32ApiView.h"

void ProgramServices::ProcessEvents() {
    Pump::DoEvents();
}

// Marking view

void ProgramServices::RefreshView() {
    Win32Api::RefreshView();
}
