#include "platform/pump/PumpWidgets.h"

#include "platform/pump/HandlerGate.h"
#include "platform/pump/PumpQt.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace Pump {

namespace {

// The widget an event goes to: the widget itself, the top-level widget of a window, the widget an
// action or another object belongs to; none for objects outside every window.
QWidget* WidgetOf(QObject* receiver) {
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
        return nullptr;
    }
    for (QObject* object = receiver; object != nullptr; object = object->parent())
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget;
    return nullptr;
}

// True when the widget lies in the served window or in a window the served window owns.
bool Within(const QWidget& widget, const QWidget* served) {
    for (const QWidget* window = widget.window(); window != nullptr;
         window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr)
        if (window == served)
            return true;
    return false;
}

// While it lives, the input of every window but the served one is dropped.
class OtherWindowsDropped : public QObject {
public:
    explicit OtherWindowsDropped(QWidget* served) : served_(served) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~OtherWindowsDropped() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!HandlerGate::IsInput(event->type()))
            return false;
        const QWidget* widget = WidgetOf(receiver);
        return widget != nullptr && !Within(*widget, served_);
    }

private:
    QPointer<QWidget> served_;
};

void ServeWindowInFront() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        QCoreApplication::processEvents();
        return;
    }
    QWidget* served = QApplication::activeModalWidget();
    const OtherWindowsDropped dropped(served != nullptr ? served : QApplication::activeWindow());
    QCoreApplication::processEvents();
}

} // namespace

void ServeWidgetWindows() {
    InstallServing(ServeWindowInFront);
}

} // namespace Pump
