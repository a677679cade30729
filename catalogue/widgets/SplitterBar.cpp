/*
 * Turns left-button drags into wanted positions; the bar never moves itself, so the receiver of
 * dragged must place it.
 */
#include "catalogue/widgets/SplitterBar.h"

#include <QMouseEvent>

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
    setMouseTracking(true);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        emit dragged(x() + static_cast<int>(event->position().x()));
    QWidget::mouseMoveEvent(event);
}
