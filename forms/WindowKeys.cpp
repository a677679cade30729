#include "forms/WindowKeys.h"

#include "forms/WindowShown.h"
#include "platform/dialogs/DefaultButton.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace WindowKeys {

namespace {

constexpr const char* RulesName = "windowKeyRules";

// Qt's own boxes and dialogs, which answer their keys themselves.
constexpr const char* QtDialogs[] = {
    "QMessageBox",          "QFileDialog",      "QColorDialog",       "QFontDialog",
    "QInputDialog",         "QProgressDialog",  "QErrorMessage",      "QWizard",
    "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog"};

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool Unmodified(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier;
}

bool Usable(const QPushButton* button) {
    return button != nullptr && button->isEnabled() && button->isVisible();
}

// The rules of one window, an event filter on it and its push buttons, owned by it. Key presses that
// the focused control leaves reach the window's filters before the window's own key handling.
class KeyRules : public QObject {
public:
    explicit KeyRules(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(RulesName);
        window.installEventFilter(this);
    }

    void Declare(QPushButton* declaredDefault) {
        declared_ = declaredDefault;
        Quiet();
        if (declaredDefault != nullptr)
            declaredDefault->setDefault(true);
    }
    QPushButton* Declared() const { return declared_; }
    // No button but the declared one is the default or becomes it by taking the focus; every button
    // takes Enter when it has the focus. A window that declared none by DeclareDefault may have marked
    // its default (a window of the platform's dialogs, below these rules).
    void Quiet() {
        if (declared_ == nullptr)
            for (QPushButton* button : window_.findChildren<QPushButton*>())
                if (button->window() == &window_ && Dialogs::MarkedDefault(*button)) {
                    declared_ = button;
                    button->setDefault(true);
                }
        for (QPushButton* button : window_.findChildren<QPushButton*>()) {
            if (button->window() != &window_)
                continue;
            button->setAutoDefault(false);
            if (button != declared_ && button->isDefault())
                button->setDefault(false);
            button->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            Quiet();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& press = static_cast<const QKeyEvent&>(*event);
        if (watched != &window_) {
            // A focused push button: Enter clicks it.
            auto* button = qobject_cast<QPushButton*>(watched);
            if (button == nullptr || !IsEnter(press))
                return false;
            if (Usable(button))
                button->click();
            return true;
        }
        if (IsEnter(press)) {
            // A key the focused control left goes on to the window's own handling, which presses its
            // default, the declared one alone. (A button made after the window was shown takes Enter
            // itself as Qt's buttons do, and from now on by this filter.)
            Quiet();
            if (qobject_cast<QDialog*>(&window_) == nullptr && Usable(declared_)) {
                declared_->click();
                return true;
            }
            return false;
        }
        if (press.key() == Qt::Key_Escape && Unmodified(press)) {
            window_.close();
            return true;
        }
        return false;
    }

private:
    QWidget& window_;
    QPointer<QPushButton> declared_;
};

KeyRules* FoundRules(const QWidget& window) {
    return dynamic_cast<KeyRules*>(window.findChild<QObject*>(RulesName, Qt::FindDirectChildrenOnly));
}

KeyRules& RulesOf(QWidget& window) {
    if (KeyRules* rules = FoundRules(window))
        return *rules;
    return *new KeyRules(window);
}

} // namespace

// Each window gets the rules at its first showing; the window's own filter keeps them after.
void HoldInEveryWindow(QCoreApplication& application) {
    Forms::OnEveryWindowShown(application, [](QWidget& window) {
        if (FoundRules(window) == nullptr && HoldsIn(window))
            RulesOf(window).Quiet();
    });
}

void DeclareDefault(QWidget& window, QPushButton* declaredDefault) {
    RulesOf(window).Declare(declaredDefault);
}

QPushButton* DeclaredDefault(const QWidget& window) {
    const KeyRules* rules = FoundRules(window);
    return rules != nullptr ? rules->Declared() : nullptr;
}

bool HoldsIn(const QWidget& window) {
    if (!window.isWindow())
        return false;
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::SubWindow:
        return false;
    default:
        break;
    }
    if (qobject_cast<const QDialog*>(&window) == nullptr)
        return window.parentWidget() != nullptr;
    for (const char* own : QtDialogs)
        if (window.inherits(own))
            return false;
    return true;
}

} // namespace WindowKeys
