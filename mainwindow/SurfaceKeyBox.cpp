/*
 * Turns Qt key presses into the program's key codes and typed text. Each press runs keyDown first
 * and then, unless Alt is held, keyPress, both supplied by the owner.
 */
#include "mainwindow/SurfaceKeyBox.h"

#include "mainwindow/SurfaceKeys.h"
#include "shell/MouseButtons.h"

#include <QKeyEvent>

namespace MainWindow {

// A key without a code, such as a letter, gives 0, and keyDown still runs with it. Plus and minus
// have codes only on the keypad.
int16_t KeyCodeOf(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kKeyTab;
    case Qt::Key_Backspace:
        return kKeyBackspace;
    case Qt::Key_PageUp:
        return kKeyPageUp;
    case Qt::Key_PageDown:
        return kKeyPageDown;
    case Qt::Key_End:
        return kKeyEnd;
    case Qt::Key_Home:
        return kKeyHome;
    case Qt::Key_Left:
        return kKeyLeft;
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Right:
        return kKeyRight;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_Plus:
        return keypad ? kKeyAdd : 0;
    case Qt::Key_Minus:
        return keypad ? kKeySubtract : 0;
    default:
        return 0;
    }
}

// Backspace and Enter are answered by key because the loop below drops control characters. A key
// without printable text gives an empty string, which keyPress still receives.
std::string KeyTextOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return std::string(1, static_cast<char>(kKeyBackspace));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return std::string(1, static_cast<char>(kKeyEnter));
    default:
        break;
    }
    QString text;
    for (const QChar c : event.text())
        if (c.isPrint())
            text += c;
    return text.toStdString();
}

SurfaceKeyBox::SurfaceKeyBox(QWidget* parent, Handlers handlers)
    : QWidget(parent), handlers_(std::move(handlers)) {
    setFocusPolicy(Qt::StrongFocus);
}

// Refusing the focus change lets Tab and Shift+Tab arrive in keyPressEvent like other keys.
bool SurfaceKeyBox::focusNextPrevChild(bool) {
    return false;
}

void SurfaceKeyBox::keyPressEvent(QKeyEvent* event) {
    const auto shift = static_cast<int16_t>(MouseButtons::ShiftOf(event->modifiers()));
    handlers_.keyDown(KeyCodeOf(event->key(), event->modifiers()), shift);
    if ((shift & kAltModifier) == 0)
        handlers_.keyPress(KeyTextOf(*event));
    // An accepted key is not passed on to the parent widget.
    event->accept();
}

} // namespace MainWindow
