#include "forms/OwnedWindows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace OwnedWindows {

namespace {

// Its owner (the window of its parent widget) becomes the window's transient parent, and a plain
// window a dialog; a window without an owner stays as it is.
void BelongToOwner(QWidget& window) {
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return;
    QWindow* handle = window.windowHandle();
    if (window.windowType() == Qt::Window) {
        const Qt::WindowFlags flags = (window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
        window.overrideWindowFlags(flags);
        if (handle != nullptr)
            handle->setFlags(flags);
    }
    QWindow* ownerHandle = owner->windowHandle();
    if (handle != nullptr && ownerHandle != nullptr && handle->transientParent() != ownerHandle)
        handle->setTransientParent(ownerHandle);
}

// The show event of a window comes before the window manager is asked to show it, which is when Qt
// writes the window's type and transient parent for it.
class OwnerRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                BelongToOwner(*widget);
        }
        return false;
    }
};

} // namespace

void KeepAboveOwners(QCoreApplication& application) {
    application.installEventFilter(new OwnerRule(&application));
}

} // namespace OwnedWindows
