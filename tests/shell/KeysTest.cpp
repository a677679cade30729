// The keys every window shares: Alt with a letter is a mnemonic and never types into a text box, no
// two controls that stand together take one, and Enter on a list's item is its double-click without
// pressing the default button as well.

#include "shellwidgets/ItemViewKeys.h"
#include "shellwidgets/MnemonicKeys.h"
#include "tests/shell/TestApplication.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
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

// OK and the tab "Output" both take Alt+O, a frame and a labelled box Alt+N. Controls on two pages of
// the tab control never stand together, a button hidden on purpose and a hidden tab take no key, and a
// doubled ampersand is no mnemonic; the same button on every row takes its key as one.
TEST(KeysTest, TheMnemonicsThatTwoControlsOfAWindowTakeAtOnceAreFound) {
    EnsureApplication();
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    auto* first = new QWidget;
    (new QVBoxLayout(first))->addWidget(new QPushButton("&Apply"));
    auto* second = new QWidget;
    (new QVBoxLayout(second))->addWidget(new QCheckBox("&Apply all"));
    tabs->addTab(first, "&Output");
    tabs->addTab(second, "&Layout");
    tabs->addTab(new QWidget, "&Details");
    tabs->setTabVisible(2, false);
    layout->addWidget(tabs);
    auto* name = new QLineEdit;
    auto* caption = new QLabel("&Name");
    caption->setBuddy(name);
    layout->addWidget(caption);
    layout->addWidget(name);
    layout->addWidget(new QGroupBox("&Numbers"));
    layout->addWidget(new QLabel("&Lonely label")); // no buddy, no key
    auto* hidden = new QPushButton("&Layout");
    layout->addWidget(hidden);
    hidden->hide();
    layout->addWidget(new QPushButton("&Details"));
    layout->addWidget(new QPushButton("Save && &Open"));
    layout->addWidget(new QPushButton("&OK"));
    for (int row = 0; row < 3; ++row)
        layout->addWidget(new QPushButton("&Go to")); // one caption on every row
    window.show();
    using MnemonicKeys::SharedMnemonic;
    EXPECT_EQ(MnemonicKeys::SharedMnemonics(window),
              (std::vector<SharedMnemonic>{{"Alt+N", {"&Name", "&Numbers"}},
                                           {"Alt+O", {"&Output", "Save && &Open", "&OK"}}}));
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
