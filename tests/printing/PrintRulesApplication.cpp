// The printing rules are tested without widgets: fonts and painters need a QGuiApplication.

#include "tests/platform/gdi/GuiApplication.h"
#include "tests/printing/PrintTestSupport.h"

void EnsurePrintApplication() {
    EnsureGuiApplication();
}
