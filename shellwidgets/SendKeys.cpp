/*
 * Acts on whichever widget holds the keyboard focus at the moment of the call, without making key
 * events. The text functions hand two actions to OnFocusedText, one for a QTextCursor and one for
 * a QLineEdit, and only the one that fits the focused control runs. The focus functions walk Qt's
 * focus chain instead.
 */
#include "shellwidgets/SendKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace Global {

namespace {

// The line edit of the focused control: a line edit itself or that of an editable combo box.
QLineEdit* FocusedLineEdit() {
    QWidget* focused = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
        return edit;
    }
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->isEditable()) {
        return combo->lineEdit();
    }
    return nullptr;
}

// A line edit has no QTextCursor and so gets its own action. textCursor() returns a copy: a moved
// caret or a new selection shows only after setTextCursor hands it back.
template <class TextAction, class LineAction> void OnFocusedText(TextAction onCursor, LineAction onLine) {
    if (QLineEdit* line = FocusedLineEdit()) {
        onLine(*line);
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (auto* text = qobject_cast<QTextEdit*>(focused)) {
        QTextCursor cursor = text->textCursor();
        onCursor(cursor);
        text->setTextCursor(cursor);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) {
        QTextCursor cursor = plain->textCursor();
        onCursor(cursor);
        plain->setTextCursor(cursor);
    }
}

// The chain is a ring, so the walk ends at the starting widget at the latest. It also holds
// widgets that Tab must pass over, such as hidden or disabled ones or those with ClickFocus only.
void MoveFocus(bool next) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        return;
    }
    QWidget* candidate = focused;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate->window() == focused->window() && candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus) != 0) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (candidate != focused);
}

} // namespace

void FocusNextControl() {
    MoveFocus(true);
}

void FocusPreviousControl() {
    MoveFocus(false);
}

// Both actions move without extending a selection, so an existing one is dropped.
void MoveCaretToStart() {
    OnFocusedText([](QTextCursor& cursor) { cursor.movePosition(QTextCursor::Start); },
                  [](QLineEdit& line) { line.home(false); });
}

void MoveCaretToEnd() {
    OnFocusedText([](QTextCursor& cursor) { cursor.movePosition(QTextCursor::End); },
                  [](QLineEdit& line) { line.end(false); });
}

void SelectAllText() {
    OnFocusedText([](QTextCursor& cursor) { cursor.select(QTextCursor::Document); },
                  [](QLineEdit& line) { line.selectAll(); });
}

// The size goes along because a string_view need not end in a zero.
void TypeText(std::string_view text) {
    const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    OnFocusedText([&](QTextCursor& cursor) { cursor.insertText(typed); },
                  [&](QLineEdit& line) { line.insert(typed); });
}

} // namespace Global
