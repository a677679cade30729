// The keys every window shares: Alt with a letter is a mnemonic and never types into a text box, and
// Enter on a list's item is its double-click without pressing the default button as well.

#include "shell/ItemViewKeys.h"
#include "shell/MnemonicKeys.h"
#include "tests/shell/TestApplication.h"

#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// An Alt key that no mnemonic of the window takes does not reach the text as a letter; typing
// without Alt, and with Shift, goes on as before.
TEST(KeysTest, AltLettersNeverTypeIntoATextBox) {
    EnsureApplication();
    static const bool installed = (MnemonicKeys::KeepOutOfTextBoxes(*QCoreApplication::instance()), true);
    ASSERT_TRUE(installed);
    QDialog window;
    auto* text = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(text);
    window.show();
    QApplication::setActiveWindow(&window);
    text->setFocus();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_7})
        QTest::keyClick(text, key, Qt::AltModifier);
    EXPECT_EQ(text->text().toStdString(), "");
    QTest::keyClicks(text, "Xc7");
    EXPECT_EQ(text->text().toStdString(), "Xc7");
}

TEST(KeysTest, EnterOnAnItemActivatesItAndGoesNoFurther) {
    EnsureApplication();
    QDialog window;
    auto* list = new QTreeWidget(&window);
    auto* ok = new QPushButton("OK", &window);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(ok);
    new QTreeWidgetItem(list, {"first"});
    new QTreeWidgetItem(list, {"second"});
    ItemViewKeys::ActivateOnEnter(*list);
    std::vector<std::string> log;
    QObject::connect(list, &QTreeWidget::itemActivated,
                     [&](QTreeWidgetItem* item) { log.push_back(item->text(0).toStdString()); });
    QObject::connect(ok, &QPushButton::clicked, [&] { log.push_back("OK"); });
    window.show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return); // no current item: the default button
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"OK", "second"}));
}

} // namespace
