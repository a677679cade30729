#pragma once
// A window with an owner stays above it on the screen. Qt names the owner to the window manager
// (WM_TRANSIENT_FOR on X11) only for a dialog or a tool window, not for a plain window made with an
// owner: such a window dropped behind its owner at the first click on the owner. This rule makes
// every window with an owner a dialog of that owner when it is first shown, so that a new window
// has it without asking.

class QCoreApplication;

namespace OwnedWindows {

// Installs the rule on every window of the application.
void KeepAboveOwners(QCoreApplication& application);

} // namespace OwnedWindows
