// The designers' editing helpers as a user meets them: Enter moving on from box to box, a number box
// selecting its text however it takes the focus, and the in-place rename of a list item that refuses
// a name, opens again on it and lets Escape out.

#include "forms/EnterMovesFocus.h"
#include "forms/NumberBox.h"
#include "forms/RenameDelegate.h"
#include "tests/shell/TestApplication.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A shown and active window of two boxes, the second of the type.
template <class Second> struct TwoBoxes {
    TwoBoxes() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    bool application = (EnsureApplication(), true);
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    Second* second = new Second(&window);
};

TEST(EditHelpers, EnterMovesTheFocusOnAndEnterWithAModifierDoesNot) {
    TwoBoxes<QLineEdit> boxes;
    QLineEdit* first = boxes.first;
    QLineEdit* second = boxes.second;
    EnterMovesFocus::InstallOn(first);
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);

    for (const Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(first, Qt::Key_Return, held);
        EXPECT_EQ(QApplication::focusWidget(), first) << held;
    }
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), second) << "the keypad's Enter too";
}

// A click, Tab and the program's own focus move each select the whole text, so that what is typed
// next replaces it: "20" typed after a click into "0.00" is 20, not "0.0020".
TEST(EditHelpers, ANumberBoxSelectsItsTextOnEveryFocusIn) {
    TwoBoxes<NumberBox> boxes;
    QLineEdit* before = boxes.first;
    NumberBox* box = boxes.second;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&boxes.window));
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"click", [&] { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }},
        {"Tab", [&] { QTest::keyClick(before, Qt::Key_Tab); }},
        {"code", [&] { box->setFocus(Qt::OtherFocusReason); }},
    };
    for (const auto& [way, focusIn] : ways) {
        box->setText("0.00");
        before->setFocus();
        ASSERT_TRUE(before->hasFocus());
        focusIn();
        QApplication::processEvents();
        EXPECT_TRUE(box->hasFocus()) << way;
        EXPECT_EQ(box->selectedText(), "0.00") << way;
        QTest::keyClicks(box, "20");
        EXPECT_EQ(box->text(), "20") << way;
    }
}

class RenameTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        tree.setColumnCount(1);
        item = new QTreeWidgetItem(&tree, QStringList{"Old"});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        tree.setItemDelegate(new RenameDelegate(&tree, [this](const QModelIndex&, const QString& name) {
            asked.push_back(name);
            return name != "Bad";
        }));
        tree.show();
        QApplication::setActiveWindow(&tree);
        tree.setCurrentItem(item);
    }
    QLineEdit* Editor() {
        QApplication::processEvents();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    void Type(const QString& name, Qt::Key end) {
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, end);
        QApplication::processEvents();
    }

    QTreeWidget tree;
    QTreeWidgetItem* item = nullptr;
    std::vector<QString> asked;
};

TEST_F(RenameTest, ARefusedNameOpensTheEditorAgainOnItAndEscapeKeepsTheOldName) {
    tree.editItem(item);
    Type("Bad", Qt::Key_Return);
    EXPECT_EQ(asked, std::vector<QString>{"Bad"});
    EXPECT_EQ(item->text(0), "Old");
    QLineEdit* again = Editor();
    ASSERT_NE(again, nullptr) << "the editor is open again";
    EXPECT_EQ(again->text(), "Bad");
    QTest::keyClick(again, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(item->text(0), "Old");
    EXPECT_EQ(asked.size(), 1u) << "Escape asks nothing";
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "nobody is trapped";
}

TEST_F(RenameTest, AnAcceptedNameIsShown) {
    tree.editItem(item);
    Type("Bad", Qt::Key_Return);
    Type("New", Qt::Key_Return);
    EXPECT_EQ(asked, (std::vector<QString>{"Bad", "New"}));
    EXPECT_EQ(item->text(0), "New");
}

} // namespace
