/*
 * Turns a plain Enter press into a Tab press sent to the same widget and swallows the Enter.
 */
#include "forms/EnterMovesFocus.h"

#include <QCoreApplication>
#include <QKeyEvent>

void EnterMovesFocus::InstallOn(QObject* widget) {
    widget->installEventFilter(new EnterMovesFocus(widget));
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's own modifier is not in the mask, so Enter on the keypad still counts as plain.
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!enter || held != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // As Tab does, so that a box checks its entry before the next control is chosen.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Handled before sendEvent returns, so the event can live on the stack; this filter sees the
    // Tab too and passes it on.
    QCoreApplication::sendEvent(watched, &tab);
    return true;
}
