#include "forms/WindowPlace.h"

#include "shell/ScreenPlace.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace WindowPlace {

namespace {

QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The frame of the last shown window that was neither maximised nor full screen (which wear no
// borders): the window manager dresses the program's windows alike.
QMargins& LearnedFrame() {
    static QMargins learned;
    return learned;
}

void Learn(const QWidget& window) {
    const QMargins frame = FrameOf(window);
    if (!frame.isNull() && !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        LearnedFrame() = frame;
}

// The frame the window wears on the screen: its own once the window manager has drawn it, else the
// frame learned from another window, else its owner's.
QMargins ExpectedFrame(const QWidget& window) {
    if (const QMargins own = FrameOf(window); !own.isNull())
        return own;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible())
            Learn(*top);
    if (!LearnedFrame().isNull())
        return LearnedFrame();
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    return owner != nullptr ? FrameOf(*owner) : QMargins();
}

std::vector<ScreenPlace::Rect> Screens() {
    std::vector<ScreenPlace::Rect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    return screens;
}

// Moves the window at its first showing, before the window manager is asked to show it; the window
// is then at its opening size. Where the window manager then draws another frame than expected, the
// window is moved once more as soon as its frame is known, before the operator can take it.
class Opening : public QObject {
public:
    Opening(QWidget& window, QPoint place) : QObject(&window), window_(window), place_(place) {
        window.installEventFilter(this);
        framed_.setInterval(10);
        connect(&framed_, &QTimer::timeout, this, [this] {
            if (FrameOf(window_).isNull() && ++waited_ < MaxWaits)
                return;
            Learn(window_);
            if (!FrameOf(window_).isNull())
                if (const QPoint kept = Kept(FrameOf(window_)); FramePlace(window_) != kept)
                    MoveFrameTo(window_, kept);
            Done();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !framed_.isActive()) {
            MoveFrameTo(window_, Kept(ExpectedFrame(window_)));
            framed_.start();
        } else if (event->type() == QEvent::Hide) {
            Done();
        }
        return false;
    }

private:
    static constexpr int MaxWaits = 100;

    QPoint Kept(const QMargins& frame) const {
        const QSize outer = window_.size().grownBy(frame);
        const std::vector<ScreenPlace::Rect> screens = Screens();
        const ScreenPlace::Point kept =
            ScreenPlace::KeptOnScreen({place_.x(), place_.y()}, outer.width(), outer.height(), screens);
        return {kept.x, kept.y};
    }
    // move() places the frame by the frame Qt knows of the window, none before it was framed.
    static void MoveFrameTo(QWidget& window, QPoint corner) {
        const QMargins frame = ExpectedFrame(window);
        const QPoint known = window.geometry().topLeft() - window.pos();
        window.move(corner + QPoint(frame.left(), frame.top()) - known);
    }
    void Done() {
        framed_.stop();
        window_.removeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    QPoint place_;
    QTimer framed_;
    int waited_ = 0;
};

class Leaving : public QObject {
public:
    Leaving(QWidget& window, std::function<void(QPoint)> keep) : QObject(&window), keep_(std::move(keep)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window manager has not taken the window off the screen yet: its place is still known.
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            Learn(static_cast<QWidget&>(*watched));
            keep_(FramePlace(static_cast<QWidget&>(*watched)));
        }
        return false;
    }

private:
    std::function<void(QPoint)> keep_;
};

} // namespace

QPoint FramePlace(const QWidget& window) {
    return window.frameGeometry().topLeft();
}

void OpenAt(QWidget& window, QPoint place) {
    new Opening(window, place);
}

void WhenLeft(QWidget& window, std::function<void(QPoint)> keep) {
    new Leaving(window, std::move(keep));
}

} // namespace WindowPlace
