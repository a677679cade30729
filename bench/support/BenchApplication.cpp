#include "bench/support/BenchApplication.h"

#include "platform/pump/PumpWidgets.h"

namespace {

// Qt keeps a reference to the argument count, so it outlives the application.
int argc = 1;
char name[] = "norvane_bench";
char* argv[] = {name, nullptr};

// Never destroyed: at the program's exit Qt can no longer take away the application fonts a
// benchmark added.
template <class Application> Application& MadeOnce() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* application = new Application(argc, argv);
    return *application;
}

} // namespace

namespace Bench {

QGuiApplication& GuiApplication() {
    return MadeOnce<QGuiApplication>();
}

QApplication& WidgetApplication() {
    QApplication& application = MadeOnce<QApplication>();
    Pump::ServeWidgetWindows();
    return application;
}

} // namespace Bench
