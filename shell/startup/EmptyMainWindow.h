#pragma once
// The main window until the real one stands: the window "frmQuillenstrand" with its drawing area and
// the label "lblRightBottom" at the area's bottom-right corner, hooked for the mouse wheel. Closing it
// runs the shutdown.

#include "shell/StartupSteps.h"

#include <QMainWindow>

class QLabel;

class EmptyMainWindow : public QMainWindow {
public:
    EmptyMainWindow();
    // The drawing area's extent as start-up reads it.
    Program::MainWindowMetrics Metrics() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* drawingArea_;
    QLabel* rightBottom_;
};
