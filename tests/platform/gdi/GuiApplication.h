#pragma once
// The one QGuiApplication of the surface tests: fonts and painters need one.

#include <QGuiApplication>

inline void EnsureGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}
