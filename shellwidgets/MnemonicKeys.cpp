#include "shellwidgets/MnemonicKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <map>
#include <utility>

namespace MnemonicKeys {

namespace {

bool TypesText(const QObject* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

class AltKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !TypesText(watched))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool letterOrDigit = (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
                                   (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
        return modifiers == Qt::AltModifier && letterOrDigit;
    }
};

// The pages of tab controls and stacks a control stands on, each as the stack and the page's index.
using Pages = std::vector<std::pair<const QStackedWidget*, int>>;

// A control that takes a key, with the pages it stands on.
struct Taker {
    QString text;
    Pages pages;
};

bool HiddenOnPurpose(const QWidget& widget) {
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The pages of the control inside the window; false when it, or a frame around it, is hidden on
// purpose, or it stands on the page of a hidden tab. Pages of a stack are hidden by the stack alone.
bool PagesOf(const QWidget& control, const QWidget& window, Pages& pages) {
    for (const QWidget* at = &control; at != nullptr && at != &window; at = at->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(at->parentWidget());
        if (stack == nullptr) {
            if (HiddenOnPurpose(*at))
                return false;
            continue;
        }
        const int page = stack->indexOf(at);
        const auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget());
        if (tabs != nullptr && !tabs->isTabVisible(page))
            return false;
        pages.emplace_back(stack, page);
    }
    return true;
}

// Two controls stand together unless they lie on different pages of one stack.
bool Together(const Pages& a, const Pages& b) {
    for (const auto& [stack, page] : a)
        for (const auto& [otherStack, otherPage] : b)
            if (stack == otherStack && page != otherPage)
                return false;
    return true;
}

// The texts of the controls that carry a mnemonic, by its key.
std::map<QString, std::vector<Taker>> TakersOf(const QWidget& window) {
    std::map<QString, std::vector<Taker>> takers;
    const auto add = [&](const QWidget& control, const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        Pages pages;
        if (!key.isEmpty() && PagesOf(control, window, pages))
            takers[key.toString()].push_back({text, std::move(pages)});
    };
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isWindow())
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            add(*button, button->text());
        else if (const auto* frame = qobject_cast<const QGroupBox*>(control))
            add(*frame, frame->title());
        else if (const auto* label = qobject_cast<const QLabel*>(control); label != nullptr && label->buddy())
            add(*label, label->text());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(control))
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->isTabVisible(tab))
                    add(*tabs, tabs->tabText(tab));
    }
    return takers;
}

} // namespace

void KeepOutOfTextBoxes(QCoreApplication& application) {
    application.installEventFilter(new AltKeys(&application));
}

std::vector<SharedMnemonic> SharedMnemonics(const QWidget& window) {
    std::vector<SharedMnemonic> shared;
    for (const auto& [key, takers] : TakersOf(window)) {
        QStringList texts;
        for (std::size_t i = 0; i < takers.size(); ++i)
            for (std::size_t j = 0; j < takers.size(); ++j)
                if (i != j && Together(takers[i].pages, takers[j].pages)) {
                    texts.push_back(takers[i].text);
                    break;
                }
        // Copies of one caption (the same button on every row) share their key as one control.
        if (texts.size() > 1 && texts.count(texts.front()) < texts.size())
            shared.push_back({key, texts});
    }
    return shared;
}

} // namespace MnemonicKeys
