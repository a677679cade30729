#pragma once
// A window with an owner stays above it on the screen. Qt names the owner to the window manager
// (WM_TRANSIENT_FOR on X11) only for a dialog or a tool window, not for a plain window made with an
// owner: such a window dropped behind its owner at the first click on the owner. This rule makes
// every window with an owner a dialog of that owner when it is first shown, so that a new window
// has it without asking.
//
// A window may also serve another window (the label preview serves the marking editor): a window
// manager may stack the two as equals, raising whichever the operator clicks, so the
// program keeps the serving window above the served one itself. The serving window takes no keys
// of its own: after a click on it they still go to the served window, where Escape and Alt+F4 take
// the served window's close road. Nor does its frame offer to minimise it: a window manager
// minimises a window together with the windows it belongs to, and would take the served window and
// the main window off the screen with it.
//
// A window that takes no input while a window it owns is open (the main window under the marking
// editor) hands the focus to that window whenever the window manager gives it the focus, as a window
// under a modal one does.

class QCoreApplication;
class QWidget;

namespace OwnedWindows {

// Installs the rule on every window of the application.
void KeepAboveOwners(QCoreApplication& application);

// Makes window serve served, before window is first shown. Keeps window above served while both
// are shown, whatever the operator clicks: each time served becomes the active window and each time
// the window manager restacks the screen's windows with window under served (as it tells on X11),
// window is raised again. Lasts as long as both live. Window never takes the focus, and tells the
// window manager it is a window that belongs with another (on X11 its first window type is a
// toolbar's, which openbox, deaf to the window's own hints, draws without a minimise button).
void Serve(QWidget& window, QWidget& served);

// Installs the hand-back of the focus on every window of the application: a disabled window given
// the focus hands it to the window it owns the operator worked in last (to the window that one
// serves, where it serves one), else to the first one shown.
void HandFocusToOwnedWindows(QCoreApplication& application);

} // namespace OwnedWindows
