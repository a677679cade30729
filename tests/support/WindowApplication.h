#pragma once
// The one QApplication of a window test, with the key rules start-up gives every window of the
// program, so that a window meets the operator's keys as it does in the program.

#include "forms/WindowKeys.h"
#include "tests/shell/TestApplication.h"

inline void EnsureWindowApplication() {
    EnsureApplication();
    static const bool held = (WindowKeys::HoldInEveryWindow(*QCoreApplication::instance()), true);
    (void)held;
}
