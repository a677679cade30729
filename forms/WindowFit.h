#pragma once
// Every window fits the screen's available area, every control reachable with the mouse: a window
// whose size does not fit the area it opens on takes the area's width and height, and its contents
// scroll. A window that may be smaller takes the area and its layout gives up what it can spare
// (a stretching grid, a scrolling list) before anything scrolls. A window that fits keeps its size, and the
// size it shows with. Start-up installs the rule once; each window has it at each of its showings without a
// line of its own. The rule holds while the window opens: fitted again once the window manager has framed it
// (its frame may take more room than the one expected), and at each size the window system reports until the
// window stands placed, so that the window's size and place do not depend on the order those reports arrive
// in.

#include <QSize>

#include <functional>

class QCoreApplication;
class QWidget;

namespace WindowFit {

// Fits every window shown from now on. Start-up calls it once.
void FitEveryWindow(QCoreApplication& application);

// Fits the window to the available area of its screen now (what every showing does, before the
// window's own showEvent: a window that gives itself its title or size there calls it after); a
// window the operator may size is made wide enough for its title first, where the screen allows.
void Fit(QWidget& window);

// Keeps the window at the size it shows with against the window system's late report of the size
// its native window was made with, before the window took its own (a window manager slow to take the
// window on sends it after the sizes asked for since). Every showing does it, before the window's
// size reaches its native window.
void HoldShownSize(QWidget& window);

// The width of a title bar that shows the window's title whole.
int TitleBarWidth(const QWidget& window);

// The room the screen's available area leaves the window's inside: the area less the window's frame,
// the one the window manager drew or, until it has, the one expected.
QSize Room(const QWidget& window);

// A window that gives up room its own way before its layout does (rows it can do without on a low
// screen): give is told the room now, and before each fit to a room it was not told yet, so that its
// choice and the fit rest on one frame.
void GiveRoomFirst(QWidget& window, std::function<void(QSize room)> give);

} // namespace WindowFit
