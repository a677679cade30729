/*
 * Passes a window's wheel events to a plain callback through a Qt event filter. SubclassWindow
 * puts the window and its filter into one static slot, the filter turns an event into key flags,
 * vertical delta and position, and UnsubclassWindow empties the slot.
 */
#include "shell/Win32Api.h"

#include <QObject>
#include <QPointer>
#include <QWheelEvent>

#include <memory>

namespace Win32Api {

namespace {

enum MouseKeyFlags : int32_t {
    MkLButton = 1,
    MkRButton = 2,
    MkShift = 4,
    MkControl = 8,
    MkMButton = 16,
};

int32_t KeysOf(const QWheelEvent& event) {
    // Flags add up: the left button with Ctrl held gives 1 | 8 = 9.
    int32_t keys = 0;
    const Qt::MouseButtons buttons = event.buttons();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (buttons & Qt::LeftButton) {
        keys |= MkLButton;
    }
    if (buttons & Qt::RightButton) {
        keys |= MkRButton;
    }
    if (modifiers & Qt::ShiftModifier) {
        keys |= MkShift;
    }
    if (modifiers & Qt::ControlModifier) {
        keys |= MkControl;
    }
    if (buttons & Qt::MiddleButton) {
        keys |= MkMButton;
    }
    return keys;
}

class WheelFilter : public QObject {
public:
    explicit WheelFilter(WheelHandler handler) : handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            Forward(*static_cast<QWheelEvent*>(event));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Forward(const QWheelEvent& wheel) {
        const int32_t delta = wheel.angleDelta().y();
        // A purely horizontal scroll has a vertical delta of 0 and stops here.
        if (delta == 0 || !handler_) {
            return;
        }
        const QPoint position = wheel.globalPosition().toPoint();
        try {
            handler_(KeysOf(wheel), delta, position.x(), position.y());
        } catch (...) {
        }
    }

    WheelHandler handler_;
};

struct Hook {
    // Turns null when the window is destroyed, so UnsubclassWindow does not touch a window that is
    // gone.
    QPointer<QObject> window;
    std::unique_ptr<WheelFilter> filter;
};

Hook& SubclassedForm() {
    static Hook hook;
    return hook;
}

} // namespace

void SubclassWindow(QObject* window, WheelHandler handler) {
    // Detaches the former filter before it is replaced, which keeps the slot to one window.
    UnsubclassWindow();
    auto& hook = SubclassedForm();
    hook.window = window;
    hook.filter = std::make_unique<WheelFilter>(std::move(handler));
    window->installEventFilter(hook.filter.get());
}

void UnsubclassWindow() {
    auto& hook = SubclassedForm();
    if (hook.window && hook.filter) {
        hook.window->removeEventFilter(hook.filter.get());
    }
    // Clears the slot even when the window is already gone, so a repeated call finds nothing to
    // do.
    hook.window = nullptr;
    hook.filter.reset();
}

} // namespace Win32Api
