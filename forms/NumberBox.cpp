#include "forms/NumberBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <utility>

bool NumberBox::Commit() {
    refused_ = check_ && !check_(text().toStdString());
    if (refused_) {
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
    }
    return !refused_;
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    if (event->reason() == Qt::MouseFocusReason)
        selectOnRelease_ = true;
    else
        selectAll();
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    selectOnRelease_ = false;
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        Commit();
    }
    QLineEdit::focusOutEvent(event);
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Commit();
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (std::exchange(selectOnRelease_, false))
        selectAll();
}
