/*
 * Drives the keyboard helpers against a real window: they act on whichever control has the focus,
 * so each step depends on where the one before left it.
 */
#include "shellwidgets/SendKeys.h"

#include "tests/shell/TestApplication.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(SendKeys, FocusAndCaretOnTheFocusedControl) {
    EnsureApplication();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit("first", &window);
    auto* hidden = new QLineEdit(&window);
    auto* button = new QPushButton("no focus", &window);
    auto* second = new QLineEdit("second", &window);
    // The hidden field and the button without focus policy lie between the two line edits, so
    // moving on from first must skip both and land on second.
    button->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(hidden),
                       static_cast<QWidget*>(button), static_cast<QWidget*>(second)}) {
        layout->addWidget(w);
    }
    window.show();
    hidden->hide();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);

    Global::FocusNextControl();
    EXPECT_EQ(QApplication::focusWidget(), second);
    Global::MoveCaretToStart();
    Global::TypeText("the ");
    EXPECT_EQ(second->text(), "the second");
    Global::SelectAllText();
    Global::TypeText("new");
    EXPECT_EQ(second->text(), "new");
    // second is the last control in the chain, so moving on wraps to first and moving back wraps
    // again.
    Global::FocusNextControl();
    EXPECT_EQ(QApplication::focusWidget(), first);
    Global::FocusPreviousControl();
    EXPECT_EQ(QApplication::focusWidget(), second);
}

} // namespace
