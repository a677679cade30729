#pragma once
// The one QApplication of a gui test executable, created at first use and kept to the end.

#include <QApplication>

inline void EnsureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}
