/*
 * Closes a dialog through accept() at whichever comes first: a tick that finds the display time
 * passed, or a key whose text the rules take.
 */
#include "forms/StartWindow.h"

#include "platform/pump/Pump.h"
#include "shell/ErrorBoundary.h"

#include <QKeyEvent>
#include <QTimer>

StartWindow::StartWindow(const char* windowName, QWidget* parent)
    : QDialog(parent), timer_(new QTimer(this)) {
    setObjectName(windowName);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    timer_->setObjectName("tmrSplash");
    timer_->setInterval(StartWindowRules::kTickInterval);
    connect(timer_, &QTimer::timeout, this, &StartWindow::Tick);
}

void StartWindow::Tick() {
    if (StartWindowRules::TimeIsUp(timing_, Pump::Now())) {
        timer_->stop();
        accept();
    }
}

void StartWindow::StartTiming() {
    timing_.displaySeconds = 0.0F;
    // Should DisplayTime throw, the assignment is skipped and the zero set above stands.
    Messages::IgnoreErrors([this] { timing_.displaySeconds = StartWindowRules::DisplayTime(); });
    timing_.start = Pump::Now();
    timer_->start();
}

void StartWindow::keyPressEvent(QKeyEvent* event) {
    if (StartWindowRules::ClosesOnKey(event->text().toStdString())) {
        timer_->stop();
        accept();
        return;
    }
    // QDialog's own key handling is not called, so other keys pass on to the parent.
    event->ignore();
}
