#include "platform/pump/PumpQt.h"

#include <QCoreApplication>

#include <thread>

namespace Pump {

void PumpQt::DoEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

Milliseconds PumpQt::Now() const {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void PumpQt::Sleep(Milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

} // namespace Pump
