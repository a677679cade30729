#include "platform/dialogs/OwnerWindow.h"

#include <QApplication>
#include <QMainWindow>

namespace Dialogs {

QWidget* OwnerWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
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
