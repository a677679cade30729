#pragma once
// A window that reopens at a remembered place. The place is always the window's frame (title bar and
// borders included), as the operator sees it and as the window manager keeps it: it is read while the
// window is shown and given back as the frame's place, never mixed with the place of the window's
// inside. At its opening the window is kept whole on the screen (ScreenPlace::KeptOnScreen), at the
// size it opens with.

#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

class QCoreApplication;

namespace WindowPlace {

// A dialog of the application that the program does not place itself opens with the middle of its
// frame over the middle of its owner's frame, whole on the screen: alike at every opening, where
// Qt would guess the frames it cannot know yet.
void CentreOverOwners(QCoreApplication& application);

// The top-left corner of the shown window's frame on the screen (of the frame expected, while the
// window manager has not drawn it yet).
QPoint FramePlace(const QWidget& window);

// The rectangle of the window's frame on the screen: the one the window manager drew, or the one it
// is expected to draw until it has.
QRect FrameRect(const QWidget& window);

// The window's frame stands at the place when the window is shown next (at once when it is shown), or as near
// to it as keeps the window whole on the screen. Until the window manager has framed the window, its frame is
// taken as that of the windows it framed before (it dresses them alike); a frame found wider once drawn moves
// the window once more, at once.
void OpenAt(QWidget& window, QPoint place);

// Runs place, which places another window by this shown window's frame, now and once more as soon as
// the window manager has framed this one (its frame is expected until then).
void PlaceByFrame(QWidget& window, std::function<void()> place);

// True while the program is still bringing the shown window to its place: the window manager has not
// framed it yet, or it moved or reframed it a moment ago (OpenAt); or a window it owns waits for its
// frame to place it (PlaceByFrame).
bool BeingPlaced(const QWidget& window);

// Each time the window is hidden, keep is told where its frame stood.
void WhenLeft(QWidget& window, std::function<void(QPoint)> keep);

} // namespace WindowPlace
