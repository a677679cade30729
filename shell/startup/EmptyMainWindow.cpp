/*
 * Builds a bare main window whose label marks the lower edge of the drawing area, so that start-up
 * can measure it.
 */
#include "shell/startup/EmptyMainWindow.h"

#include "shell/Program.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

EmptyMainWindow::EmptyMainWindow() : drawingArea_(new QWidget(this)), rightBottom_(new QLabel(drawingArea_)) {
    setObjectName("frmQuillenstrand");
    setWindowTitle(QString::fromStdString(AppTitle));
    drawingArea_->setObjectName("picView");
    rightBottom_->setObjectName("lblRightBottom");
    auto* layout = new QGridLayout(drawingArea_);
    layout->setContentsMargins(0, 0, 0, 0);
    // Row 0 and column 0 take all free space, which pushes the label in cell (1, 1) into the
    // corner.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    layout->addWidget(rightBottom_, 1, 1);
    setCentralWidget(drawingArea_);
    Win32Api::SubclassWindow(this, [](int32_t, int32_t, int32_t, int32_t) {});
}

Program::MainWindowMetrics EmptyMainWindow::Metrics() const {
    // Both y values are relative to this window, label first, drawing area second.
    return {rightBottom_->mapTo(this, QPoint(0, 0)).y(), drawingArea_->mapTo(this, QPoint(0, 0)).y()};
}

void EmptyMainWindow::closeEvent(QCloseEvent* event) {
    Program::Shutdown();
    event->accept();
}
