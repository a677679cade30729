#pragma once
// A window with an owner stays above it on the screen. Qt names the owner to the window manager
// (WM_TRANSIENT_FOR on X11) only for a dialog or a tool window, not for a plain window made with an
// owner: such a window dropped behind its owner at the first click on the owner. This rule makes
// every window with an owner a dialog of that owner when it is first shown, so that a new window
// has it without asking.
//
// A window may also serve another window of the same owner (the label preview serves the marking
// editor): the window manager stacks the two as equals, raising whichever the operator clicks, so the
// program keeps the serving window above the served one itself.

class QCoreApplication;
class QWidget;

namespace OwnedWindows {

// Installs the rule on every window of the application.
void KeepAboveOwners(QCoreApplication& application);

// Keeps window above served while both are shown, whatever the operator clicks: each time served
// becomes the active window and each time the window manager restacks the screen's windows with
// window under served (as it tells on X11), window is raised again. Lasts as long as both live.
void KeepAboveServed(QWidget& window, QWidget& served);

} // namespace OwnedWindows
