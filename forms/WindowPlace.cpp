#include "forms/WindowPlace.h"

#include "forms/WindowShown.h"

#include "shell/ScreenPlace.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace WindowPlace {

namespace {

// Set on a window whose place the program gives (OpenAt): it is not centred over its owner; and on
// a window centred over its owner.
constexpr char PlacedProperty[] = "placedByProgram";
constexpr char CentredProperty[] = "centredOverOwner";
// The names of a window's placing and of the placing that waits for its frame, child objects of
// the window while they run.
constexpr char PlacingName[] = "windowPlacing";
constexpr char FramingName[] = "windowFraming";
// Pixels no border or title bar of a window manager reaches.
constexpr int MostFrame = 100;

// The frame the window manager drew around the window, as the window system reports it (Qt's widget
// learns it only with the window's next move); none while it reports none or a placeholder.
QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr)
        return {};
    const QMargins margins = handle->frameMargins();
    const auto sane = [](int side) { return side >= 0 && side < MostFrame; };
    return sane(margins.left()) && sane(margins.top()) && sane(margins.right()) && sane(margins.bottom())
               ? margins
               : QMargins();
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

// How long the window manager is waited for to frame a window it was asked to show.
constexpr qint64 FramingMs = 5000;

// Moves the window to the place: at its next showing, before the window manager is asked to show it
// (the window then has its opening size), or at once when it is shown already. The window manager
// frames and places the window afterwards, and may take the place for that of the frame or of the
// window's inside: each report of its frame and place is checked, and a frame away from the place is
// moved there, until it has stood framed for a while, before the operator can take the window. A
// size the program gives the window in its first second moves it to the place that size has. The
// placing is timed by the clock: a busy machine turns the event loop seldom, and the window manager
// may frame the window late.
class Placing : public QObject {
public:
    // place: where the frame's corner goes for a frame of that outer size.
    using Place = std::function<QPoint(QSize outer)>;
    Placing(QWidget& window, Place place) : QObject(&window), window_(window), place_(std::move(place)) {
        // One place at a time: the last one given holds.
        for (QObject* earlier : window.findChildren<QObject*>(PlacingName, Qt::FindDirectChildrenOnly))
            delete earlier;
        setObjectName(PlacingName);
        ticks_.setInterval(10);
        connect(&ticks_, &QTimer::timeout, this, [this] {
            if (!framed_.isValid() && !FrameOf(window_).isNull()) {
                framed_.start();
                Learn(window_);
                seenFrame_ = FrameOf(window_);
                Correct();
            } else if (framed_.isValid() && FrameOf(window_) != seenFrame_) {
                // The window system reports the frame a side at a time: the place is checked again
                // with each side it adds.
                framed_.start();
                seenFrame_ = FrameOf(window_);
                Correct();
            }
            if (Over())
                Done();
        });
        window.installEventFilter(this);
        if (window.isVisible())
            Start();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (!ticks_.isActive())
                Start();
            break;
        case QEvent::Resize:
            if (!ticks_.isActive())
                break;
            if (!framed_.isValid())
                MoveFrameTo(window_, Kept(ExpectedFrame(window_)));
            else
                Correct();
            break;
        case QEvent::Move:
            // The window manager's report; the window's own moves come again in such a report. Once
            // the window has settled, a move is the operator's.
            if (framed_.isValid() && event->spontaneous() && !Settled()) {
                framed_.start();
                reportDue_ = false;
                Correct();
            }
            break;
        case QEvent::Hide:
            Done();
            break;
        default:
            break;
        }
        return false;
    }

public:
    // The window stands framed where the program put it: neither the window manager nor the program
    // has moved it or changed its frame for a while (longer while a move of the program's own has
    // not been reported back yet).
    bool Settled() const {
        return framed_.isValid() && framed_.elapsed() >= (reportDue_ ? ReportMs : StillMs);
    }

private:
    // The placing lasts at least a second from the showing, for sizes the program gives the window.
    static constexpr qint64 LeastMs = 1000;
    static constexpr qint64 StillMs = 300;
    static constexpr qint64 ReportMs = 1000;
    static constexpr int MaxCorrections = 4;

    void Start() {
        MoveFrameTo(window_, Kept(ExpectedFrame(window_)));
        shown_.start();
        ticks_.start();
    }
    bool Over() const {
        return framed_.isValid() ? Settled() && shown_.elapsed() >= LeastMs : shown_.elapsed() >= FramingMs;
    }
    // True when the window was moved.
    bool Correct() {
        if (FrameOf(window_).isNull() || corrections_ >= MaxCorrections)
            return false;
        const QPoint kept = Kept(FrameOf(window_));
        if (FramePlace(window_) == kept)
            return false;
        ++corrections_;
        MoveFrameTo(window_, kept);
        framed_.start();
        reportDue_ = true;
        return true;
    }
    QPoint Kept(const QMargins& frame) const {
        const QSize outer = window_.size().grownBy(frame);
        const QPoint place = place_(outer);
        const std::vector<ScreenPlace::Rect> screens = Screens();
        const ScreenPlace::Point kept =
            ScreenPlace::KeptOnScreen({place.x(), place.y()}, outer.width(), outer.height(), screens);
        return {kept.x, kept.y};
    }
    // move() places the frame by the frame Qt knows of the window, none before it was framed.
    static void MoveFrameTo(QWidget& window, QPoint corner) {
        const QMargins frame = ExpectedFrame(window);
        const QPoint known = window.geometry().topLeft() - window.pos();
        window.move(corner + QPoint(frame.left(), frame.top()) - known);
    }
    void Done() {
        ticks_.stop();
        window_.removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
    }

    QWidget& window_;
    Place place_;
    QTimer ticks_;
    QElapsedTimer shown_;
    QElapsedTimer framed_; // since the frame or its place last changed, once the window was framed
    bool reportDue_ = false;
    QMargins seenFrame_;
    int corrections_ = 0;
};

// Runs the placement now and once more when the window manager has framed the window.
class Framing : public QObject {
public:
    Framing(QWidget& window, std::function<void()> place)
        : QObject(&window), window_(window), place_(std::move(place)) {
        setObjectName(FramingName);
        place_();
        waited_.start();
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (FrameOf(window_).isNull() && waited_.elapsed() < FramingMs)
                return;
            timer_.stop();
            setObjectName(QString());
            if (!FrameOf(window_).isNull())
                place_();
            deleteLater();
        });
        timer_.start();
    }

private:
    QWidget& window_;
    std::function<void()> place_;
    QTimer timer_;
    QElapsedTimer waited_;
};

// A dialog opens with its frame's middle over its owner's, unless the program places it itself.
void CentreOverOwner(QWidget& window) {
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    // A window centred before is centred again at every showing, as Qt centres its dialogs.
    const bool centred = window.property(CentredProperty).toBool();
    if (owner == nullptr || !owner->isVisible() || (window.testAttribute(Qt::WA_Moved) && !centred) ||
        window.property(PlacedProperty).toBool() || qobject_cast<QDialog*>(&window) == nullptr)
        return;
    window.setProperty(CentredProperty, true);
    const QPointer<const QWidget> over(owner);
    new Placing(window, [over, fallback = FrameRect(*owner)](QSize outer) {
        const QRect rect = over != nullptr ? FrameRect(*over) : fallback;
        return rect.topLeft() +
               QPoint((rect.width() - outer.width()) / 2, (rect.height() - outer.height()) / 2);
    });
}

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
    return FrameRect(window).topLeft();
}

QRect FrameRect(const QWidget& window) {
    return QRect(window.geometry()).marginsAdded(ExpectedFrame(window));
}

void OpenAt(QWidget& window, QPoint place) {
    window.setProperty(PlacedProperty, true);
    new Placing(window, [place](QSize) { return place; });
}

void CentreOverOwners(QCoreApplication& application) {
    Forms::OnEveryWindowShown(application, CentreOverOwner);
}

void PlaceByFrame(QWidget& window, std::function<void()> place) {
    new Framing(window, std::move(place));
}

bool BeingPlaced(const QWidget& window) {
    const auto running = [](const QWidget& widget, const char* name) {
        return widget.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr;
    };
    // The placing is the only child object of that name.
    if (const QObject* placing = window.findChild<QObject*>(PlacingName, Qt::FindDirectChildrenOnly);
        placing != nullptr && !static_cast<const Placing*>(placing)->Settled())
        return true;
    const auto owned = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(owned.begin(), owned.end(), [&](const QWidget* other) {
        return other->isWindow() && running(*other, FramingName);
    });
}

void WhenLeft(QWidget& window, std::function<void(QPoint)> keep) {
    new Leaving(window, std::move(keep));
}

} // namespace WindowPlace
