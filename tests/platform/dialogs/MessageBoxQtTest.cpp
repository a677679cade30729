#include "platform/dialogs/MessageBoxQt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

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

} // namespace
