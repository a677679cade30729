/*
 * Puts an event filter on an item view that turns a plain Enter press into the view's activated
 * signal for the current item. The filter is a child of the view, so it lives exactly as long as
 * the reference it holds needs.
 */
#include "shellwidgets/ItemViewKeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace ItemViewKeys {

namespace {

class EnterActivates : public QObject {
public:
    explicit EnterActivates(QAbstractItemView& view) : QObject(&view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &view_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter arrives with KeypadModifier, so that one is masked out; Enter with
        // Shift, Ctrl or Alt passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const QModelIndex current = view_.currentIndex();
        if (!current.isValid())
            return false;
        emit view_.activated(current);
        return true;
    }

private:
    QAbstractItemView& view_;
};

} // namespace

void ActivateOnEnter(QAbstractItemView& view) {
    view.installEventFilter(new EnterActivates(view));
}

} // namespace ItemViewKeys
