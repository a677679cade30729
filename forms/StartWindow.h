#pragma once
// What the three start windows share: the timer tmrSplash that ticks every second and closes the
// window once its display time has passed, and closing at a character key.

#include "shell/StartWindowRules.h"

#include <QDialog>

class QTimer;

class StartWindow : public QDialog {
    Q_OBJECT

public:
    explicit StartWindow(const char* windowName, QWidget* parent = nullptr);

    // One tick of tmrSplash: closes the window when its time is up.
    void Tick();
    const StartWindowRules::Timing& Timing() const { return timing_; }

protected:
    // Display time and start time, read when the window loads.
    void StartTiming();
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTimer* timer_;
    StartWindowRules::Timing timing_;
};
