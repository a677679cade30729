/*
 * Keeps one mouse press and its release from the widgets through a temporary event filter on the
 * application, which ends itself after the release or at other input.
 */
#include "forms/RefusedClick.h"

#include <QCoreApplication>
#include <QEvent>

namespace Forms {

namespace {

class RefusedClick : public QObject {
public:
    explicit RefusedClick(bool pressKept) : QObject(QCoreApplication::instance()), pressed_(pressKept) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The window's own press is let through: it keeps the window's mouse state.
            if (!watched->isWidgetType())
                return false;
            // Still set at another press, no release reached a widget in between: the filter ends
            // and this press goes through.
            if (pressed_) {
                Done();
                return false;
            }
            pressed_ = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!watched->isWidgetType())
                return false;
            Done();
            return pressed_;
        case QEvent::Wheel:
        case QEvent::KeyPress:
            Done();
            return false;
        default:
            return false;
        }
    }

private:
    void Done() {
        // Filtering stops at once, but deletion waits for the event loop, since eventFilter still
        // reads pressed_ after this returns.
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    bool pressed_ = false;
};

} // namespace

void KeepRefusedClick(bool pressKept) {
    new RefusedClick(pressKept);
}

} // namespace Forms
