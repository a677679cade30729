#pragma once
// Opening the display before the QApplication exists, so that a program started without one says why
// and ends with a non-zero code instead of aborting.

#include "startup/ProgramApplication.h"

#include <memory>

namespace ApplicationStart {

// The application, or nullptr after writing the reason on standard error: no display is set, or the
// platform plugin cannot be loaded or cannot connect.
std::unique_ptr<ProgramApplication> OpenApplication(int& argc, char** argv);

// The rules every window of the application keeps (its keys, Alt kept out of text boxes, an owned
// window above its owner and placed over it, a Stop pump serving only the window in front),
// installed once on the application; OpenApplication does it.
void HoldWindowRules(QCoreApplication& application);

} // namespace ApplicationStart
