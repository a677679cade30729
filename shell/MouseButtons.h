#pragma once
// Qt's mouse buttons and modifiers as the windows' mouse handlers count them: buttons 1 left,
// 2 right, 4 middle; the shift state 1 Shift, 2 Ctrl, 4 Alt, the keypad flag left out. A press
// reports the button pressed (ButtonOf), a move the buttons held (ButtonsOf).

#include <QMouseEvent>

#include <cstdint>

namespace MouseButtons {

inline int32_t ButtonOf(Qt::MouseButton button) {
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 0;
}

inline int32_t ButtonsOf(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) + (buttons.testFlag(Qt::RightButton) ? 2 : 0) +
           (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

inline int32_t ShiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) +
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) + (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace MouseButtons
