#include "platform/dialogs/OwnerWindow.h"

#include <QApplication>
#include <QMainWindow>

namespace Dialogs {

QWidget* OwnerWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // The window system names the active window a moment after it has changed: a window just closed
    // may still be named.
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible())
        return active;
    QWidget* any = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        if (qobject_cast<QMainWindow*>(window) != nullptr)
            return window;
        if (any == nullptr)
            any = window;
    }
    return any;
}

} // namespace Dialogs
