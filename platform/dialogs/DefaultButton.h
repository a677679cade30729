#pragma once
// A window of the platform's dialogs declares its default button, the one Enter in a box presses, as
// every window of the program declares it, though the key rules live above this folder (forms/): it
// marks the button, and the rules take the mark as the window's declaration from its first showing on.

#include <QPushButton>

namespace Dialogs {

inline constexpr char DefaultButtonMark[] = "declaredDefault";

inline void MarkDefaultButton(QPushButton& button) {
    button.setProperty(DefaultButtonMark, true);
}

inline bool MarkedDefault(const QPushButton& button) {
    return button.property(DefaultButtonMark).toBool();
}

} // namespace Dialogs
