#pragma once
// The designers as the program wires them: the main window's designer interface, the window of each
// designer kind, the element designer's strip page, measuring and label commands, and the user
// library's opening of an element in its designer. Part of the main window's neighbours
// (MainWindowNeighbours.h); the designers' tests install it alone.

namespace StartupWiring {

// Sets the designer interface of the main window's installed neighbours, leaving the others.
void InstallDesignerNeighbours();

} // namespace StartupWiring
