#pragma once
// The Qt pump's serving of a Stop button in a program of widgets: while the pump runs, the input of
// every window but the one in front (the active modal widget, else the active window) and the
// windows it owns (its message boxes, its lists' pop-ups) is dropped.

namespace Pump {

// Installs that serving into the Qt pump (PumpQt.h); the program's start-up and the window tests'
// application call it, more than once alike.
void ServeWidgetWindows();

} // namespace Pump
