/*
 * Implements the pump with Qt's event processing and the standard clock, passing a Stop pump to
 * the installed serving function.
 */
#include "platform/pump/PumpQt.h"

#include <QCoreApplication>

#include <thread>

namespace Pump {

namespace {

Serving serving = nullptr;

} // namespace

void InstallServing(Serving serve) {
    serving = serve;
}

void PumpQt::DoEvents(Purpose purpose) {
    if (QCoreApplication::instance() == nullptr)
        return;
    switch (purpose) {
    case Purpose::Redraw:
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    case Purpose::ServeStop:
        if (serving != nullptr) {
            serving();
            return;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
}

Milliseconds PumpQt::Now() const {
    // Each reading is cut to whole milliseconds: moments at 1.9 and 2.1 ms read 1 and 2, an
    // interval of 1 for 0.2 elapsed.
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void PumpQt::Sleep(Milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

} // namespace Pump
