#pragma once
// Shows the chosen start window modally and returns when it has closed.

#include "shell/StartupSteps.h"

namespace StartWindows {

void ShowStartWindow(Program::StartWindow window);

} // namespace StartWindows
