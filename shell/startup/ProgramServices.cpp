#include "shell/startup/ProgramServices.h"

#include "platform/pump/Pump.h"
#include "view/Highlighting.h"
#include "view/Win32ApiView.h"

void ProgramServices::ProcessEvents() {
    Pump::DoEvents();
}

// Marking view

void ProgramServices::RefreshView() {
    Win32Api::RefreshView();
}

void ProgramServices::ClearHighlighting(bool clearSegments) {
    Visu::ClearHighlighting(clearSegments);
}

bool ProgramServices::AdvanceHighlight(int32_t& nextIndex) {
    return Highlighting::AdvanceHighlight(nextIndex);
}
