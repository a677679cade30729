#pragma once
// A control of a window that takes Escape before the key reaches the window, whose rules would take
// the close road (WindowKeys): a wizard's page that goes back a step first. take answers whether the
// control took the key; when it did not, the key goes on to the window.

#include <functional>

class QWidget;

namespace EscapeKey {

void TakeAt(QWidget& control, std::function<bool()> take);

} // namespace EscapeKey
