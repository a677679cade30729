#include "platform/dialogs/MessageBoxQt.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Presses the key on the box as soon as it is shown.
int32_t ShowAndPress(int32_t style, int key) {
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
    return Dialogs::MessageBoxQt().Show({"Norvane", "text", style, {}});
}

TEST(MessageBoxQt, EnterPressesTheDefaultButtonEscapeCancels) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    EXPECT_EQ(ShowAndPress(4 + 32, Qt::Key_Return), 6);
    EXPECT_EQ(ShowAndPress(4 + 32 + 256, Qt::Key_Return), 7);
    EXPECT_EQ(ShowAndPress(3 + 32, Qt::Key_Escape), 2);
    EXPECT_EQ(ShowAndPress(2 + 48 + 256, Qt::Key_Return), 4);
}

// A box raised while a modal window is open belongs to that window and stays above it, even when the
// window system has handed the activation to the main window under it (as after a dialog of the
// modal window closed): a box owned by the main window would lift it over the modal window.
TEST(MessageBoxQt, ABoxBelongsToTheModalWindowOnTopNotToTheActiveOne) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QMainWindow main;
    main.show();
    QDialog editor(&main, Qt::Window);
    editor.setWindowModality(Qt::ApplicationModal);
    editor.show();
    QApplication::setActiveWindow(&main);
    QWidget* owner = nullptr;
    const QWindow* above = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        above = box->windowHandle()->transientParent();
        box->accept();
    });
    Dialogs::MessageBoxQt().Show({"Norvane", "Import the file as text?", 4 + 32, {}});
    EXPECT_EQ(owner, &editor);
    EXPECT_EQ(above, editor.windowHandle());
}

} // namespace
