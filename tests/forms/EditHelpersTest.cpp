// The designers' editing helpers as a user meets them: Enter moving on from box to box, a number box
// selecting its text however it takes the focus and keeping it while it refuses its entry, and the
// in-place rename of a list item that refuses a name, opens again on the old one, lets Escape out and
// Tab on.

#include "forms/EnterMovesFocus.h"
#include "forms/NumberBox.h"
#include "forms/RenameDelegate.h"
#include "tests/support/WindowApplication.h"
#include "tests/support/WindowWatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    bool application = (EnsureWindowApplication(), true);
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
    // A window that fills the box after the focus came to it: the text is selected all the same,
    // while what the operator types stays as typed.
    box->setText("1.50");
    EXPECT_EQ(box->selectedText(), "1.50");
    QTest::keyClicks(box, "7");
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "75");
    EXPECT_EQ(box->selectedText(), "");
}

// A refused entry keeps the focus in its box at once, the text as typed, whatever takes the focus
// away (a button's Alt key as well); Tab checks the entry before the next control is chosen, so that it
// reaches a box the entry enabled. The focus never goes to the other box and back (no second check there, no
// timer left).
TEST(EditHelpers, ARefusedEntryKeepsTheFocusAndTabReachesTheBoxItEnabled) {
    TwoBoxes<NumberBox> boxes;
    auto* box = new NumberBox(&boxes.window);
    boxes.window.layout()->addWidget(box);
    NumberBox* next = boxes.second;
    auto* button = new QPushButton("&Apply", &boxes.window);
    boxes.window.layout()->addWidget(button);
    QWidget::setTabOrder(box, next);
    QWidget::setTabOrder(next, button);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&boxes.window));
    std::vector<std::string> checked;
    box->SetCheck([&](const std::string& text) {
        checked.push_back(text);
        next->setEnabled(text == "60");
        return text != "99";
    });
    next->SetCheck([&](const std::string& text) {
        checked.push_back("next " + text);
        return true;
    });
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    next->setEnabled(false);

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [&] { QTest::keyClick(box, Qt::Key_Tab); }},
        {"click", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
        {"code", [&] { button->setFocus(Qt::OtherFocusReason); }},
        {"Alt key",
         [&] {
             QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
             ASSERT_TRUE(TestSupport::MnemonicClicked(*box->window())) << "Alt+A leaves its button down";
         }},
    };
    for (const auto& [way, leave] : ways) {
        checked.clear();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "99");
        leave();
        EXPECT_TRUE(box->hasFocus()) << way;
        EXPECT_EQ(box->text(), "99") << way;
        EXPECT_TRUE(box->Refused()) << way;
        EXPECT_EQ(clicks, 0) << way << ": the click or key that took the focus does nothing";
        QApplication::processEvents();
        EXPECT_TRUE(box->hasFocus()) << way;
        EXPECT_EQ(checked, std::vector<std::string>{"99"}) << way;
    }
    box->selectAll();
    QTest::keyClicks(box, "60");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << "Tab goes on to the box the entry enabled";
    EXPECT_EQ(checked.back(), "60") << "checked once on the way out";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "corrected, nothing is blocked";
}

class RenameTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(tree);
        layout->addWidget(after);
        tree->setColumnCount(1);
        for (const char* name : {"Old", "Next"}) {
            auto* row = new QTreeWidgetItem(tree, QStringList{name});
            row->setFlags(row->flags() | Qt::ItemIsEditable);
        }
        item = tree->topLevelItem(0);
        tree->setItemDelegate(new RenameDelegate(tree, [this](const QModelIndex& index, const QString& name) {
            asked.push_back(name);
            rows.push_back(index.row());
            return name != "Bad";
        }));
        window.show();
        QApplication::setActiveWindow(&window);
        tree->setCurrentItem(item);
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

    bool application = (EnsureWindowApplication(), true);
    QWidget window;
    QTreeWidget* tree = new QTreeWidget(&window);
    QPushButton* after = new QPushButton("After", &window);
    QTreeWidgetItem* item = nullptr;
    std::vector<QString> asked;
    std::vector<int> rows;
};

TEST_F(RenameTest, ARefusedNameOpensTheEditorAgainOnTheOldNameAndEscapeKeepsIt) {
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
        asked.clear();
        tree->editItem(item);
        Type("Bad", end);
        EXPECT_EQ(asked, std::vector<QString>{"Bad"}) << end;
        EXPECT_EQ(item->text(0), "Old");
        QLineEdit* again = Editor();
        ASSERT_NE(again, nullptr) << end << ": the editor is open again";
        EXPECT_EQ(again->text(), "Old") << "the item's name as it was";
        EXPECT_EQ(again->selectedText(), "Old") << "typing replaces it";
        EXPECT_EQ(tree->currentItem(), item) << "the same item";
        QTest::keyClick(again, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(item->text(0), "Old");
        EXPECT_EQ(asked.size(), 1u) << "Escape asks nothing";
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "nobody is trapped";
    }
}

TEST_F(RenameTest, AnAcceptedNameIsShown) {
    tree->editItem(item);
    Type("Bad", Qt::Key_Return);
    Type("New", Qt::Key_Return);
    EXPECT_EQ(asked, (std::vector<QString>{"Bad", "New"}));
    EXPECT_EQ(item->text(0), "New");
}

// Qt's own delegate commits on Tab and opens the editor of the next item, whose name would then be
// checked as the new one's.
TEST_F(RenameTest, TabEndsTheEditOfThatItemAloneAndMovesTheFocusOn) {
    tree->editItem(item);
    Type("New", Qt::Key_Tab);
    EXPECT_EQ(item->text(0), "New");
    EXPECT_EQ(rows, std::vector<int>{0});
    EXPECT_EQ(QApplication::focusWidget(), after) << "the next control";
    EXPECT_EQ(tree->currentItem(), item);
    for (const QLineEdit* editor : tree->findChildren<QLineEdit*>())
        EXPECT_FALSE(editor->isVisible()) << "no editor open on another item";
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Next");
}

// A click on a button of the window ends the edit first, whether the button takes the focus or not
// (a toolbar's): a taken name lets the click go on, a refused one keeps the edit and the click does
// nothing; the unchanged name and an emptied editor ask nothing.
TEST_F(RenameTest, AClickElsewhereEndsTheEditAndRunsOnlyAfterATakenName) {
    QPushButton* still = new QPushButton("Still", &window);
    still->setFocusPolicy(Qt::NoFocus);
    window.layout()->addWidget(still);
    std::vector<std::string> clicked;
    for (QPushButton* button : {after, still})
        QObject::connect(button, &QPushButton::clicked,
                         [&clicked, button] { clicked.push_back(button->text().toStdString()); });
    struct Case {
        QString typed;
        QPushButton* button;
        std::vector<QString> asked;
        bool runs;
        QString shown;
    };
    const Case cases[] = {{"Bad", after, {"Bad"}, false, "Old"}, {"Bad", still, {"Bad"}, false, "Old"},
                          {"New", still, {"New"}, true, "New"},  {"Two", after, {"Two"}, true, "Two"},
                          {"Two", still, {}, true, "Two"},       {"", after, {}, true, "Two"}};
    for (const Case& c : cases) {
        const std::string what = c.typed.toStdString() + " then " + c.button->text().toStdString();
        asked.clear();
        clicked.clear();
        tree->setFocus();
        tree->editItem(item);
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << what;
        editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        if (c.typed.isEmpty())
            editor->clear();
        QTest::mouseClick(c.button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(asked, c.asked) << what;
        EXPECT_EQ(!clicked.empty(), c.runs) << what;
        EXPECT_EQ(item->text(0), c.shown) << what;
        QLineEdit* open = Editor();
        EXPECT_EQ(open != nullptr, !c.runs) << what << ": a refused name keeps its edit";
        if (open != nullptr) {
            QTest::keyClick(open, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
}

// A button's Alt key ends the edit as a click on it does.
TEST_F(RenameTest, AnAltKeyElsewhereEndsTheEditAndRunsOnlyAfterATakenName) {
    after->setText("&After");
    int clicks = 0;
    QObject::connect(after, &QPushButton::clicked, [&clicks] { ++clicks; });
    for (const auto& [typed, runs] : {std::pair{"Bad", false}, {"New", true}}) {
        clicks = 0;
        tree->setFocus();
        tree->editItem(item);
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << typed;
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(TestSupport::MnemonicClicked(*editor->window())) << "Alt+A leaves its button down";
        EXPECT_EQ(clicks, runs ? 1 : 0) << typed;
        EXPECT_EQ(item->text(0), runs ? typed : "Old") << typed;
        if (QLineEdit* open = Editor()) {
            QTest::keyClick(open, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
}

// An editor framed as a box, so that the row being named can be seen.
TEST_F(RenameTest, TheEditorIsFramed) {
    tree->editItem(item);
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->hasFrame());
    EXPECT_GE(editor->height(), editor->sizeHint().height()) << "as high as its text and frame need";
}

} // namespace
