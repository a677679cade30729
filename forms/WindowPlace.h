#pragma once
// A window that reopens at a remembered place. The place is always the window's frame (title bar and
// borders included), as the operator sees it and as the window manager keeps it: it is read while the
// window is shown and given back as the frame's place, never mixed with the place of the window's
// inside. At its opening the window is kept whole on the screen (ScreenPlace::KeptOnScreen), at the
// size it opens with.

#include <QPoint>

#include <functional>

class QWidget;

namespace WindowPlace {

// The top-left corner of the shown window's frame on the screen.
QPoint FramePlace(const QWidget& window);

// The window's frame stands at the place when the window is shown next, or as near to it as keeps
// the window whole on the screen. Until the window manager has framed the window, its frame is taken
// as that of the windows it framed before (it dresses them alike); a frame found wider once drawn
// moves the window once more, at once.
void OpenAt(QWidget& window, QPoint place);

// Each time the window is hidden, keep is told where its frame stood.
void WhenLeft(QWidget& window, std::function<void(QPoint)> keep);

} // namespace WindowPlace
