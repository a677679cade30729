/*
 * Watched fields share one event filter, which runs their validators on focus loss and, where
 * asked for, on Enter. A refused text brings the focus back through a timer, after Qt has finished
 * moving it.
 */
#include "markingeditor/FieldValidation.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

void FieldValidation::Watch(QLineEdit* field, std::function<bool()> validate, bool enterMovesOn) {
    field->installEventFilter(this);
    fields_.push_back({field, std::move(validate), enterMovesOn});
}

bool FieldValidation::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (suspended_ || (type != QEvent::FocusOut && type != QEvent::KeyPress))
        return QObject::eventFilter(watched, event);
    for (const Field& f : fields_) {
        if (f.field != watched || !f.field->isEnabled())
            continue;
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (!f.enterMovesOn || (key != Qt::Key_Return && key != Qt::Key_Enter))
                continue;
            if (f.validate()) {
                // The Tab passes this filter again unhandled and moves the focus, whose loss
                // validates once more; a validator must therefore bear running twice for one
                // Enter.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(f.field, &tab);
            }
            // Swallowed after a refusal too, so the focus simply stays.
            return true;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || f.validate())
            continue;
        // The focus is moving already; it comes back once the move has ended.
        QTimer::singleShot(0, f.field, [target = QPointer<QLineEdit>(f.field)] {
            // The field may have been deleted or hidden before the timer fires.
            if (target && target->isVisible()) {
                target->setFocus(Qt::OtherFocusReason);
                target->selectAll();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}
