#pragma once
// How window tests type and answer as an operator does: typing over a box's text after a click into
// it, and a message box that takes the activation from the window that asks, as a real box does.

#include "platform/dialogs/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

// A click into the box, its text selected with the keys and the text typed over it; the box keeps
// the focus.
inline void TypeOver(QLineEdit& box, const QString& text) {
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box.height() / 2));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, text);
}

// Shows a window of its own while it asks and answers from the script, as a real message box: the
// window that asked loses the activation, and gets it back only once its handler has gone on, as
// from the window manager. A test waits for it with QTest::qWaitForWindowActive.
class WindowTakingBox : public Dialogs::MessageBoxService {
public:
    explicit WindowTakingBox(std::shared_ptr<Dialogs::ScriptedMessageBox> answers)
        : answers_(std::move(answers)) {}

    int32_t Show(const Dialogs::MessageBoxRequest& request) override {
        const QPointer<QWidget> asking = QApplication::activeWindow();
        QWidget box;
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        box.activateWindow();
        (void)QTest::qWaitForWindowActive(&box);
        const int32_t answer = answers_->Show(request);
        box.hide();
        if (asking)
            QTimer::singleShot(0, asking, [asking] { asking->activateWindow(); });
        return answer;
    }

    // Installs a box over the scripted dialogs' answers in place of theirs.
    static void Install(Dialogs::ScriptedDialogs& dialogs) {
        Dialogs::Install({std::make_shared<WindowTakingBox>(dialogs.messageBox), dialogs.fileDialog,
                          dialogs.colorDialog, dialogs.printerDialog});
    }

private:
    std::shared_ptr<Dialogs::ScriptedMessageBox> answers_;
};
