#include "forms/ItemEditDelegate.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

ItemEditDelegate::ItemEditDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

bool ItemEditDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor == nullptr || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool back = key->key() == Qt::Key_Backtab;
    if ((key->key() != Qt::Key_Tab && !back) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QStyledItemDelegate::eventFilter(watched, event);
    const QPointer<QWidget> open(editor);
    emit commitData(editor);
    // The check of a text handed over may have ended the edit already (its message box took the
    // focus).
    if (open != nullptr)
        emit closeEditor(open, NoHint);
    if (Taken()) {
        QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, key->modifiers());
        QCoreApplication::sendEvent(view_, &tab);
    }
    return true;
}
