#pragma once
// The window a window opened now belongs to, and stays above: the modal window on top, which takes
// the input while it is open; else the active window while it is shown; else the program's visible main
// window; else any visible window; nullptr when none is shown. A window owned by one under the modal window
// would lift that one over the modal window, and a window with no owner drops behind the others.

class QWidget;

namespace Dialogs {

QWidget* OwnerWindow();

} // namespace Dialogs
