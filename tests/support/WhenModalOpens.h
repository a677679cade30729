#pragma once
// Acting on a modal dialog that a handler under test shows and waits on: the action runs once the
// dialog of the name is shown whole, looked for at every turn of the event loop.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace TestSupport {

// The dialog is flagged visible before its children are shown, and the event loop may turn in
// between; it is shown whole once no child waits to be shown with it.
inline bool ShownWhole(const QWidget& dialog) {
    const auto children = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::none_of(children.begin(), children.end(), [](const QWidget* child) {
        return child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    });
}

// Runs action on the modal dialog of the name once it is shown; a dialog left open after the action
// is cancelled, so that a failure cannot hang the test. With repeat the watch goes on for every
// later dialog of the name until the returned timer is deleted.
inline QTimer* WhenModalOpens(const char* name, std::function<void(QDialog&)> action, bool repeat = false) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, action, repeat] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != name || !ShownWhole(*dialog))
            return;
        if (!repeat) {
            timer->stop();
            timer->deleteLater();
        }
        action(*dialog);
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
    timer->start();
    return timer;
}

} // namespace TestSupport
