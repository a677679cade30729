/*
 * Offers each unmodified Escape press on a control to a callback, which decides whether the key
 * stops there.
 */
#include "forms/EscapeKey.h"

#include <QKeyEvent>
#include <QWidget>

namespace EscapeKey {

namespace {

class Taker : public QObject {
public:
    Taker(QWidget& control, std::function<bool()> take) : QObject(&control), take_(std::move(take)) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool unmodified =
            (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
            Qt::NoModifier;
        // take_ stands last so that it runs, with whatever it does, for a plain Escape alone; its
        // false lets the control handle the key.
        return key->key() == Qt::Key_Escape && unmodified && take_();
    }

private:
    std::function<bool()> take_;
};

} // namespace

void TakeAt(QWidget& control, std::function<bool()> take) {
    // The control is the filter's parent and deletes it.
    new Taker(control, std::move(take));
}

} // namespace EscapeKey
