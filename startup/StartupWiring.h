#pragma once
// The one place where start-up and shutdown are wired to the subsystems that provide their steps.

#include "shell/StartupSteps.h"

namespace StartupWiring {

Program::StartupSteps Steps();
Program::ShutdownSteps Shutdown();
// True once the main window has been created.
bool MainWindowOpen();

} // namespace StartupWiring
