/*
 * Creates the application object under a temporary message handler and then installs the window
 * rules on it. Without a display variable it stops before the application is constructed; the
 * handler covers what Qt reports as fatal during construction.
 */
#include "startup/ApplicationStart.h"

#include "forms/OwnedWindows.h"
#include "forms/WindowFit.h"
#include "forms/WindowKeys.h"
#include "forms/WindowPlace.h"
#include "platform/pump/PumpWidgets.h"
#include "shellwidgets/MnemonicKeys.h"

#include <cstdio>
#include <cstdlib>

namespace ApplicationStart {

namespace {

// A variable set to an empty string counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void EndOnFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "norvane: the display cannot be opened\n");
        // Returning from a fatal message would let Qt abort; _Exit ends with the failure code and
        // runs no destructors.
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace

std::unique_ptr<ProgramApplication> OpenApplication(int& argc, char** argv) {
    // QT_QPA_PLATFORM alone is enough, since a platform such as offscreen needs no display.
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "norvane: no display (DISPLAY or WAYLAND_DISPLAY is not set); start it under a "
                             "desktop or xvfb-run\n");
        return nullptr;
    }
    const QtMessageHandler previous = qInstallMessageHandler(EndOnFatal);
    auto application = std::make_unique<ProgramApplication>(argc, argv);
    qInstallMessageHandler(previous);
    HoldWindowRules(*application);
    return application;
}

void HoldWindowRules(QCoreApplication& application) {
    MnemonicKeys::KeepOutOfTextBoxes(application);
    WindowKeys::HoldInEveryWindow(application);
    OwnedWindows::KeepAboveOwners(application);
    OwnedWindows::HandFocusToOwnedWindows(application);
    WindowPlace::CentreOverOwners(application);
    Pump::ServeWidgetWindows();
    // Added last, so that it runs first: a window is placed at the size it fits the screen with.
    WindowFit::FitEveryWindow(application);
}

} // namespace ApplicationStart
