// The print windows are tested in the window tests' QApplication, with the program's key rules.

#include "tests/printing/PrintTestSupport.h"
#include "tests/support/WindowApplication.h"

void EnsurePrintApplication() {
    EnsureWindowApplication();
}
