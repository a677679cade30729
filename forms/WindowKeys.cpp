#include "forms/WindowKeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace WindowKeys {

namespace {

constexpr const char* RulesName = "windowKeyRules";

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool Unmodified(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier;
}

// The rules of one window, an event filter on it and its push buttons, owned by it. Key presses that
// the focused control leaves reach the window's filters before the window's own key handling.
class KeyRules : public QObject {
public:
    explicit KeyRules(QDialog& window) : QObject(&window), window_(window) {
        setObjectName(RulesName);
        window.installEventFilter(this);
    }

    void SetButtons(QPushButton* declaredDefault) {
        buttons_ = true;
        declared_ = declaredDefault;
        Quiet();
        if (declaredDefault != nullptr)
            declaredDefault->setDefault(true);
    }
    void SetEscapeCloses() { escapeCloses_ = true; }
    QPushButton* Declared() const { return declared_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool key = event->type() == QEvent::KeyPress;
        if (key && watched != &window_) {
            // A focused push button: Enter clicks it.
            auto* button = qobject_cast<QPushButton*>(watched);
            if (button != nullptr && IsEnter(static_cast<const QKeyEvent&>(*event))) {
                if (button->isEnabled() && button->isVisible())
                    button->click();
                return true;
            }
        } else if (watched == &window_ && event->type() == QEvent::Show && buttons_) {
            Quiet();
        } else if (watched == &window_ && key) {
            // A key the focused control left: Enter goes on to the window's own handling, which presses
            // its default, the declared one alone.
            const auto& press = static_cast<const QKeyEvent&>(*event);
            if (buttons_ && IsEnter(press))
                Quiet();
            if (escapeCloses_ && press.key() == Qt::Key_Escape && Unmodified(press)) {
                window_.close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // No button but the declared one is the default or becomes it by taking the focus; every button
    // takes Enter when it has the focus.
    void Quiet() {
        for (QPushButton* button : window_.findChildren<QPushButton*>()) {
            if (button->window() != &window_)
                continue;
            button->setAutoDefault(false);
            if (button != declared_ && button->isDefault())
                button->setDefault(false);
            button->installEventFilter(this);
        }
    }

    QDialog& window_;
    QPointer<QPushButton> declared_;
    bool buttons_ = false;
    bool escapeCloses_ = false;
};

KeyRules* FoundRules(const QDialog& window) {
    return dynamic_cast<KeyRules*>(window.findChild<QObject*>(RulesName, Qt::FindDirectChildrenOnly));
}

KeyRules& RulesOf(QDialog& window) {
    if (KeyRules* rules = FoundRules(window))
        return *rules;
    return *new KeyRules(window);
}

} // namespace

void DeclareDefault(QDialog& window, QPushButton* declaredDefault) {
    RulesOf(window).SetButtons(declaredDefault);
}

void EscapeTakesCloseRoad(QDialog& window) {
    RulesOf(window).SetEscapeCloses();
}

void Install(QDialog& window, QPushButton* declaredDefault) {
    DeclareDefault(window, declaredDefault);
    EscapeTakesCloseRoad(window);
}

QPushButton* DeclaredDefault(const QDialog& window) {
    const KeyRules* rules = FoundRules(window);
    return rules != nullptr ? rules->Declared() : nullptr;
}

} // namespace WindowKeys
