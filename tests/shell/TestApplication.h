#pragma once
// The one QApplication of a gui test executable, created at first use and kept to the end; a pump
// that serves a Stop button lets only the window in front take input, as in the program.

#include "platform/pump/PumpWidgets.h"

#include <QApplication>

inline void EnsureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    Pump::ServeWidgetWindows();
}
