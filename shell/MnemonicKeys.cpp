/*
 * Filters the whole application's events and swallows Alt with a letter or digit when it reaches a
 * widget that would take it as typing. Qt tries shortcuts before it delivers a key press, so
 * mnemonics that match still work.
 */
#include "shell/MnemonicKeys.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace MnemonicKeys {

namespace {

// Item views count too, since they search their entries by typed letters.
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
        // Shift and the keypad are disregarded, but Ctrl+Alt, which Windows reports for AltGr,
        // differs from plain Alt and passes.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool letterOrDigit = (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
                                   (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
        return modifiers == Qt::AltModifier && letterOrDigit;
    }
};

} // namespace

void KeepOutOfTextBoxes(QCoreApplication& application) {
    // The application is the filter's parent and deletes it.
    application.installEventFilter(new AltKeys(&application));
}

} // namespace MnemonicKeys
