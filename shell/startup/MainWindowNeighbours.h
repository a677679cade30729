#pragma once
// The windows and services of the subsystems above the main window's seams, as the program wires them:
// the view's zoom and wheel, the output dialogs and the project copies. Start-up installs them before
// the main window is made.

namespace StartupWiring {

void InstallMainWindowNeighbours();

} // namespace StartupWiring
