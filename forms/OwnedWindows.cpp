#include "forms/OwnedWindows.h"

#include "forms/WindowShown.h"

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

} // namespace

// A window's showing comes before the window manager is asked to show it, which is when Qt writes
// the window's type and transient parent for it.
void KeepAboveOwners(QCoreApplication& application) {
    Forms::OnEveryWindowShown(application, BelongToOwner);
}

} // namespace OwnedWindows
