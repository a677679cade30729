#include "forms/WindowPlace.h"

#include "shell/ScreenPlace.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace WindowPlace {

namespace {

// Set on a window whose place the program gives (OpenAt): it is not centred over its owner; and on
// a window centred over its owner.
constexpr char PlacedProperty[] = "placedByProgram";
constexpr char CentredProperty[] = "centredOverOwner";
// The name of a window's placing, a child object of the window.
constexpr char PlacingName[] = "windowPlacing";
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

// Moves the window to the place: at its next showing, before the window manager is asked to show it
// (the window then has its opening size), or at once when it is shown already. The window manager
// frames and places the window afterwards, and may take the place for that of the frame or of the
// window's inside: its moves are checked and a frame away from the place is moved there, until the
// window manager reports it in place, before the operator can take the window. A size the program
// gives the window in its first second moves it to the place that size has.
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
            ++waited_;
            if (framedAt_ < 0 && !FrameOf(window_).isNull()) {
                framedAt_ = waited_;
                Learn(window_);
                placed_ = !Correct();
                seenFrame_ = FrameOf(window_);
            } else if (framedAt_ >= 0 && FrameOf(window_) != seenFrame_) {
                // The window system reports the frame a side at a time: the place is checked again
                // with each side it adds.
                seenFrame_ = FrameOf(window_);
                Correct();
            }
            if (waited_ >= MaxWaits)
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
            if (framedAt_ < 0)
                MoveFrameTo(window_, Kept(ExpectedFrame(window_)));
            else
                Correct();
            break;
        case QEvent::Move:
            // The window manager's report; the window's own moves come again in such a report.
            if (framedAt_ >= 0 && !placed_ && event->spontaneous())
                placed_ = !Correct();
            break;
        case QEvent::Hide:
            Done();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Ticks of 10 ms: how long the window's placing lasts, framed or not.
    static constexpr int MaxWaits = 100;
    static constexpr int MaxCorrections = 4;

    void Start() {
        MoveFrameTo(window_, Kept(ExpectedFrame(window_)));
        ticks_.start();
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
        deleteLater();
    }

    QWidget& window_;
    Place place_;
    QTimer ticks_;
    int waited_ = 0;
    int framedAt_ = -1;
    QMargins seenFrame_;
    int corrections_ = 0;
    bool placed_ = false;
};

// Runs the placement now and once more when the window manager has framed the window.
class Framing : public QObject {
public:
    Framing(QWidget& window, std::function<void()> place)
        : QObject(&window), window_(window), place_(std::move(place)) {
        place_();
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (FrameOf(window_).isNull() && ++waited_ < MaxWaits)
                return;
            timer_.stop();
            if (!FrameOf(window_).isNull())
                place_();
            deleteLater();
        });
        timer_.start();
    }

private:
    static constexpr int MaxWaits = 100;

    QWidget& window_;
    std::function<void()> place_;
    QTimer timer_;
    int waited_ = 0;
};

// A dialog opens with its frame's middle over its owner's, unless the program places it itself.
class Centring : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto& window = static_cast<QWidget&>(*watched);
        const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
        // A window centred before is centred again at every showing, as Qt centres its dialogs.
        const bool centred = window.property(CentredProperty).toBool();
        if (!window.isWindow() || owner == nullptr || !owner->isVisible() ||
            (window.testAttribute(Qt::WA_Moved) && !centred) || window.property(PlacedProperty).toBool() ||
            qobject_cast<QDialog*>(&window) == nullptr)
            return false;
        window.setProperty(CentredProperty, true);
        const QPointer<const QWidget> over(owner);
        new Placing(window, [over, fallback = FrameRect(*owner)](QSize outer) {
            const QRect rect = over != nullptr ? FrameRect(*over) : fallback;
            return rect.topLeft() +
                   QPoint((rect.width() - outer.width()) / 2, (rect.height() - outer.height()) / 2);
        });
        return false;
    }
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
    application.installEventFilter(new Centring(&application));
}

void PlaceByFrame(QWidget& window, std::function<void()> place) {
    new Framing(window, std::move(place));
}

void WhenLeft(QWidget& window, std::function<void(QPoint)> keep) {
    new Leaving(window, std::move(keep));
}

} // namespace WindowPlace
