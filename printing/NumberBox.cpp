/*
 * Checks a number field when it loses the focus and returns the user to it if the text is refused.
 */
#include "printing/NumberBox.h"

#include <QFocusEvent>
#include <QTimer>

bool NumberBox::Commit() {
    refused_ = check_ && !check_(text().toStdString());
    if (refused_) {
        // Deferred to the event loop, because the focus change is still under way here.
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
    }
    return !refused_;
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a popup does not count as leaving the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        Commit();
    }
}
