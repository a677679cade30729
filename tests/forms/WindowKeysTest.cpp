// The key rules of a window as an operator meets them: Enter in a box presses the declared default
// or, in a window without one, nothing, even after a button had the focus; a focused button takes
// Enter as Space; Escape asks what the close box asks.

#include "forms/WindowKeys.h"
#include "platform/dialogs/CommonDialogsQt.h"
#include "tests/support/WindowApplication.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog whose close box asks first, as the program's windows with pending work do; a refusal
// keeps it open.
class AskingDialog : public QDialog {
public:
    // One entry for each close event, whether it was refused or let through.
    std::vector<std::string> asked;
    bool letClose = true;

protected:
    // Ignoring the event keeps the window on the screen; passing it to QDialog rejects the dialog,
    // which hides it and sets its result to Rejected.
    void closeEvent(QCloseEvent* event) override {
        asked.push_back("close?");
        if (!letClose) {
            event->ignore();
            return;
        }
        QDialog::closeEvent(event);
    }
};

class WindowKeysTest : public ::testing::Test {
protected:
    // Records the text of each clicked button in order, so a test compares one list to see which
    // buttons were pressed and how often.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control :
             {static_cast<QWidget*>(box), static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
            layout->addWidget(control);
        for (QPushButton* button : {first, second})
            QObject::connect(button, &QPushButton::clicked,
                             [this, button] { clicked.push_back(button->text().toStdString()); });
    }
    void Show() {
        window.show();
        // Focus reaches a control only in the active window, so the keys would go astray if a test
        // went on before the activation.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Moves the focus as the Tab key would, then sends the key to the control. Pending events are
    // handled before the return, so that whatever the key set off has happened when the test
    // checks.
    void Press(QWidget* control, Qt::Key key) {
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, key);
        QCoreApplication::processEvents();
    }

    // Stands first because members are built in the order of their declaration, and the window and
    // its controls below need the application. The window comes next as the parent of the
    // controls, which it also deletes.
    bool application = (EnsureWindowApplication(), true);
    AskingDialog window;
    QLineEdit* box = new QLineEdit(&window);
    QPushButton* first = new QPushButton("Copy", &window);
    QPushButton* second = new QPushButton("OK", &window);
    std::vector<std::string> clicked;
};

TEST_F(WindowKeysTest, WithoutADeclaredDefaultEnterInABoxPressesNothingEvenAfterAButtonHadTheFocus) {
    Show();
    Press(box, Qt::Key_Return);
    // Between the two presses in the box the button gets the focus but no key, so a click recorded
    // later could only come from a default that the focus left behind.
    first->setFocus(Qt::TabFocusReason);
    Press(box, Qt::Key_Enter);
    EXPECT_EQ(clicked, std::vector<std::string>{}) << "Qt makes the first or last focused button the default";
    EXPECT_FALSE(first->isDefault());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(WindowKeys::DeclaredDefault(window), nullptr);
}

TEST_F(WindowKeysTest, EnterInABoxPressesTheDeclaredDefaultAndAFocusedButtonTakesEnterAndSpace) {
    WindowKeys::DeclareDefault(window, second);
    Show();
    EXPECT_EQ(WindowKeys::DeclaredDefault(window), second);
    // Gives "OK", as the box leaves Enter to the declared default. The button then takes both
    // Enter and Space itself, giving "Copy" twice, and the last Enter in the box gives "OK" again
    // although "Copy" had the focus just before.
    Press(box, Qt::Key_Return);
    Press(first, Qt::Key_Return);
    Press(first, Qt::Key_Space);
    Press(box, Qt::Key_Return);
    EXPECT_EQ(clicked, (std::vector<std::string>{"OK", "Copy", "Copy", "OK"}))
        << "the focused button never stays the default";
}

TEST_F(WindowKeysTest, EscapeAsksWhatTheCloseBoxAsks) {
    WindowKeys::DeclareDefault(window, second);
    Show();
    // The first Escape is refused and the second let through, so the question must be asked twice.
    // The declared default must stay unpressed both times.
    window.letClose = false;
    Press(box, Qt::Key_Escape);
    EXPECT_EQ(window.asked, std::vector<std::string>{"close?"});
    EXPECT_TRUE(window.isVisible()) << "a refusal keeps the window";
    window.letClose = true;
    Press(box, Qt::Key_Escape);
    EXPECT_EQ(window.asked, (std::vector<std::string>{"close?", "close?"}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(clicked, std::vector<std::string>{});
}

// The platform's printer set-up declares OK its default: Enter in any of its controls confirms what
// they hold, and Escape cancels.
TEST(PrinterSetUpKeys, EnterInAControlConfirmsTheSetUpAndEscapeCancelsIt) {
    EnsureWindowApplication();
    struct Case {
        const char* control;
        Qt::Key key;
        bool confirmed;
    };
    for (const Case& c :
         {Case{"cmbPrinter", Qt::Key_Return, true}, Case{"txtCopies", Qt::Key_Enter, true},
          Case{"chkLandscape", Qt::Key_Return, true}, Case{"txtCopies", Qt::Key_Escape, false}}) {
        bool pressed = false;
        // Choose does not return while its modal dialog is open, so the keys are queued beforehand
        // and run from the dialog's own event loop. Capturing by reference works because c and
        // pressed outlive that call.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog->objectName() != "dlgPrinterSetup")
                return;
            dialog->activateWindow();
            QApplication::setActiveWindow(dialog);
            auto* control = dialog->findChild<QWidget*>(c.control);
            // Closing the dialog lets Choose return; pressed is still false then, and the
            // assertion below names the control that was not found.
            if (control == nullptr) {
                dialog->close();
                return;
            }
            if (auto* copies = qobject_cast<QSpinBox*>(control)) {
                copies->setFocus(Qt::TabFocusReason);
                // With the old value selected, typing 3 replaces the 1 instead of standing beside
                // it, as 13 or 31 would.
                copies->selectAll();
                QTest::keyClicks(copies, "3");
            }
            control->setFocus(Qt::TabFocusReason);
            // The key goes to the widget that really holds the focus, as it would from a keyboard.
            QTest::keyClick(QApplication::focusWidget(), c.key);
            QCoreApplication::processEvents();
            pressed = true;
            if (dialog->isVisible())
                dialog->close(); // Enter did nothing: the set-up is cancelled
        });
        // The set-up opens with printer B, the second of the two, and one copy, so a confirmed
        // result must name B and not the first in the list.
        const std::optional<Dialogs::PrinterSetup> chosen = Dialogs::PrinterDialogQt().Choose(
            {"B", false, 1, {"A", "B"}, {"Printer set-up", "Printer", "Copies", "Landscape"}});
        ASSERT_TRUE(pressed) << c.control;
        // Escape must give no value at all, even though 3 was typed into the copies before it.
        EXPECT_EQ(chosen.has_value(), c.confirmed) << c.control << " " << c.key;
        if (chosen && c.confirmed) {
            EXPECT_EQ(chosen->printerName, "B") << c.control;
            // Only the case that typed into the copies expects 3; the others keep the 1 they
            // opened with. The std::string makes this compare the text and not the pointers.
            EXPECT_EQ(chosen->copies, std::string(c.control) == "txtCopies" ? 3 : 1) << c.control;
        }
    }
}

} // namespace
