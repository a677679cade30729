/*
 * Turns Qt's Show events into calls of a given function for top-level widgets, by an event filter
 * on the application object.
 */
#include "forms/WindowShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace Forms {

namespace {

class ShownHook : public QObject {
public:
    ShownHook(QObject* parent, std::function<void(QWidget&)> shown)
        : QObject(parent), shown_(std::move(shown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type test guards the cast below: objects that are no widgets, such as QWindow, get
        // Show events too.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto& widget = static_cast<QWidget&>(*watched);
            if (widget.isWindow())
                shown_(widget);
        }
        // False lets the event go on to the remaining filters and the widget.
        return false;
    }

private:
    std::function<void(QWidget&)> shown_;
};

} // namespace

// The application owns the hook as its child and deletes it.
void OnEveryWindowShown(QCoreApplication& application, std::function<void(QWidget&)> shown) {
    application.installEventFilter(new ShownHook(&application, std::move(shown)));
}

} // namespace Forms
