#pragma once
// The windows and services of the subsystems above the main window's seams, as the program wires them:
// every call of the main window's interfaces (the view, the output and printing dialogs, the user
// element library, the project copies), and the hooks of the user library, the support-plate
// window and the plate-list import. Start-up installs them before the main window is made.

namespace StartupWiring {

void InstallMainWindowNeighbours();

} // namespace StartupWiring
