#pragma once
// The keystrokes the windows send to their own controls, done directly on the control that has the
// keyboard focus: move the focus on, or move the caret or the selection of its text. Each does nothing
// when no control has the focus or the control holds no text.

#include <string_view>

namespace Global {

// The next (Tab) or previous (Shift+Tab) control of the window in the focus order.
void FocusNextControl();
void FocusPreviousControl();

// The caret of the focused text control to the start (Home) or the end (End) of its text.
void MoveCaretToStart();
void MoveCaretToEnd();
// Selects the whole text of the focused text control.
void SelectAllText();
// Replaces the selection of the focused text control by text, as if it were typed.
void TypeText(std::string_view text);

} // namespace Global
