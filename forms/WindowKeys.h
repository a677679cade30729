#pragma once
// The keys every window of the program answers alike, set up once per window after its buttons are
// made:
// - Enter in an entry box (or on any control but a push button) presses no button but the window's
//   declared default; a window without one presses none. No button becomes the default by being the
//   first one or by having had the focus, as Qt's dialogs otherwise make it.
// - A focused push button is clicked by Enter as by Space.
// - Escape takes the window's own close road, the one its close box takes (closeEvent and the
//   questions it asks), rather than QDialog's reject(), which skips closeEvent.
// Buttons made after the call follow the same rules once the window is shown or a key reaches it.

class QDialog;
class QPushButton;

namespace WindowKeys {

// The button rules; declaredDefault (nullptr: none) is the window's default button. A window may
// switch its declared default on and off later with QPushButton::setDefault.
void DeclareDefault(QDialog& window, QPushButton* declaredDefault);
// Escape closes the window as its close box does.
void EscapeTakesCloseRoad(QDialog& window);
// Both rules: the common case.
void Install(QDialog& window, QPushButton* declaredDefault);

// The default the window declared; nullptr when it declared none or its rules are not set up.
QPushButton* DeclaredDefault(const QDialog& window);

} // namespace WindowKeys
