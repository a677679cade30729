#pragma once
// The keys every window of the program answers alike. Start-up installs the rules once for the whole
// application; each window has them from its first showing on, without a line of its own:
// - Enter in an entry box (or on any control but a push button) presses no button but the window's
//   declared default; a window without one presses none. No button becomes the default by being the
//   first one or by having had the focus, as Qt's dialogs otherwise make it.
// - A focused push button is clicked by Enter as by Space.
// - Escape that no control takes goes the window's own close road, the one its close box takes
//   (closeEvent and the questions it asks), rather than QDialog's reject(), which skips closeEvent.
// The windows are the program's dialogs and the windows another window owns; Qt's own boxes and
// dialogs (message boxes, file, colour and printer dialogs) keep their own keys, and so does the
// main window.

class QCoreApplication;
class QPushButton;
class QWidget;

namespace WindowKeys {

// Gives every window shown from now on the rules. Start-up calls it once.
void HoldInEveryWindow(QCoreApplication& application);

// The one thing a window says about its keys: its default button, which Enter in a box presses. A
// window that declares none has none (a window of the platform's dialogs declares it by the mark of
// platform/dialogs/DefaultButton.h). It may switch the default on and off later with
// QPushButton::setDefault.
void DeclareDefault(QWidget& window, QPushButton* declaredDefault);

// The default the window declared; nullptr when it declared none.
QPushButton* DeclaredDefault(const QWidget& window);

// Whether the rules hold in the window: one of the program's dialogs or an owned window.
bool HoldsIn(const QWidget& window);

} // namespace WindowKeys
