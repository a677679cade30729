#include "forms/WindowFit.h"

#include "forms/WindowPlace.h"
#include "forms/WindowShown.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace WindowFit {

namespace {

// The scroll area a window's contents were moved into, a direct child of the window.
constexpr char ScrolledName[] = "windowContentsScrolled";
// The names of a window's own way of giving up room and of the fitting held while the window opens,
// child objects of the window.
constexpr char GivingName[] = "windowGivingRoom";
constexpr char HoldingName[] = "windowFitHeld";
// How long a window the window manager does not frame is held fitted: as long as its frame is waited for.
constexpr qint64 UnframedMs = 5000;

bool Fits(QSize size, QSize room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

// The window's own way of giving up room, told each room once.
class Giving : public QObject {
public:
    Giving(QWidget& window, std::function<void(QSize)> give) : QObject(&window), give_(std::move(give)) {
        for (QObject* earlier : window.findChildren<QObject*>(GivingName, Qt::FindDirectChildrenOnly))
            delete earlier;
        setObjectName(GivingName);
    }
    void Tell(QSize room) {
        if (room == told_)
            return;
        told_ = room;
        give_(room);
    }

private:
    std::function<void(QSize)> give_;
    QSize told_;
};

void GiveRoom(QWidget& window, QSize room) {
    if (QObject* giving = window.findChild<QObject*>(GivingName, Qt::FindDirectChildrenOnly))
        static_cast<Giving*>(giving)->Tell(room);
}

// The fitting held while the window opens: from its showing until the window manager has framed it
// (as long as a frame is waited for) and the program has brought it to its place. The window manager
// may report a size the window had before it was fitted after the fitted one (its answer to an earlier
// request); the program's next move of the window asks for the size reported, and it would stand.
// Refitting fits the window again at each size and place reported meanwhile.
class Holding : public QObject {
public:
    explicit Holding(QWidget& window) : QObject(&window), window_(window) {
        for (QObject* earlier : window.findChildren<QObject*>(HoldingName, Qt::FindDirectChildrenOnly))
            delete earlier;
        setObjectName(HoldingName);
        waited_.start();
    }
    void Framed() { framed_ = true; }
    bool Opening() const {
        return framed_ ? WindowPlace::BeingPlaced(window_) : waited_.elapsed() < UnframedMs;
    }

private:
    QWidget& window_;
    QElapsedTimer waited_;
    bool framed_ = false;
};

// Fits a window again at each size and place the window system reports for it while it opens.
class Refitting : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::Resize && event->type() != QEvent::Move) || !event->spontaneous() ||
            !watched->isWidgetType())
            return false;
        auto& window = static_cast<QWidget&>(*watched);
        QObject* held =
            window.isWindow() ? window.findChild<QObject*>(HoldingName, Qt::FindDirectChildrenOnly) : nullptr;
        if (held == nullptr)
            return false;
        if (static_cast<const Holding*>(held)->Opening()) {
            Fit(window);
        } else {
            held->setObjectName(QString());
            held->deleteLater();
        }
        return false;
    }
};

// The window's layout with the controls it holds moves into a scroll area that fills the window.
QScrollArea& Scrolled(QWidget& window, QLayout& layout) {
    if (auto* scroll = window.findChild<QScrollArea*>(ScrolledName, Qt::FindDirectChildrenOnly))
        return *scroll;
    auto* contents = new QWidget;
    contents->setLayout(&layout);
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(ScrolledName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    auto* fill = new QVBoxLayout(&window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    return *scroll;
}

// What a title bar takes beside its title: the window's icon, its buttons and the margins between
// them, as window managers draw them.
constexpr int TitleBarChrome = 120;

// The width the window's title bar needs for its whole title, in the window's font made bold as
// title bars show it.
int TitleWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + TitleBarChrome;
}

// Sizes the window as the rule does: a size the window's own showing takes from its contents (it
// does so while it has not been resized) is still its own to take.
void Resize(QWidget& window, QSize size) {
    const bool resized = window.testAttribute(Qt::WA_Resized);
    window.resize(size);
    window.setAttribute(Qt::WA_Resized, resized);
}

// A window the operator may size is wide enough for its title, where the screen allows.
void FitTitle(QWidget& window, QSize room) {
    const bool fixed = window.minimumSize() == window.maximumSize();
    const int wanted = std::min(TitleWidth(window), room.width());
    if (fixed || window.width() >= wanted || window.maximumWidth() < wanted)
        return;
    Resize(window, {wanted, window.height()});
}

} // namespace

int TitleBarWidth(const QWidget& window) {
    return TitleWidth(window);
}

QSize Room(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return {};
    const QRect inside = window.geometry();
    const QRect frame = WindowPlace::FrameRect(window);
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                           frame.right() - inside.right(), frame.bottom() - inside.bottom());
    return screen->availableGeometry().size().shrunkBy(margins);
}

void GiveRoomFirst(QWidget& window, std::function<void(QSize room)> give) {
    new Giving(window, std::move(give));
    if (const QSize room = Room(window); !room.isEmpty())
        GiveRoom(window, room);
}

void Fit(QWidget& window) {
    if (!window.isWindow() || window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip ||
        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QSize room = Room(window);
    if (room.isEmpty())
        return;
    GiveRoom(window, room);
    QLayout* layout = window.layout();
    if (layout != nullptr)
        layout->activate();
    FitTitle(window, room);
    if (Fits(window.size().expandedTo(window.minimumSize()), room))
        return;
    const bool fixed = window.minimumSize() == window.maximumSize();
    // Contents that scroll already are sized by themselves again, whatever size the window was
    // given meanwhile.
    const bool scrolled = window.findChild<QScrollArea*>(ScrolledName, Qt::FindDirectChildrenOnly) != nullptr;
    // A window that may be smaller takes the room, its layout giving up what it can spare.
    if (!fixed && !scrolled && Fits(window.minimumSize(), room)) {
        Resize(window, window.size().boundedTo(room));
        return;
    }
    if (layout == nullptr) {
        // Controls placed by hand cannot scroll: the window takes the room it may.
        if (!fixed)
            Resize(window, window.size().boundedTo(room));
        return;
    }
    QScrollArea& scroll = Scrolled(window, *layout);
    // The whole contents where the room allows, with a scroll bar beside and below what does not fit.
    QSize wanted = scroll.widget()->sizeHint().expandedTo(scroll.widget()->minimumSizeHint());
    wanted = wanted.expandedTo(fixed ? window.size() : QSize());
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &scroll);
    const QSize content = wanted;
    if (content.height() > room.height())
        wanted.rwidth() += bar;
    if (content.width() > room.width())
        wanted.rheight() += bar;
    const QSize fitted = wanted.boundedTo(room);
    window.layout()->activate();
    if (fixed)
        window.setFixedSize(fitted);
    else
        Resize(window, fitted);
}

namespace {

// Qt makes a window's native window before the window takes its size at its first showing, and a
// window manager slow to take the window on may report that first size after the sizes asked for
// since: Qt would give the window that size, held to its minimum, and ask the window manager for it.
// The first report the window has from the window system after its showing, when it is the size the
// native window was made with, is such a late one: it goes unheeded, and the window's own size is
// asked for again.
class LateFirstSize : public QObject {
public:
    LateFirstSize(QWidget& window, QWindow& handle, QSize made)
        : QObject(&handle), window_(&window), handle_(handle), made_(made) {
        handle.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Resize || !event->spontaneous())
            return false;
        handle_.removeEventFilter(this);
        deleteLater();
        if (static_cast<QResizeEvent*>(event)->size() != made_ || window_ == nullptr)
            return false;
        handle_.resize(window_->size());
        return true;
    }

private:
    QPointer<QWidget> window_;
    QWindow& handle_;
    QSize made_;
};

} // namespace

void HoldShownSize(QWidget& window) {
    if (QWindow* handle = window.windowHandle();
        handle != nullptr && !handle->isVisible() && handle->size() != window.size())
        new LateFirstSize(window, *handle, handle->size());
}

void FitEveryWindow(QCoreApplication& application) {
    // Once more when the window manager has framed the window: its frame may take more of the room
    // than the one expected; and held while the window opens.
    Forms::OnEveryWindowShown(application, [](QWidget& window) {
        if (window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip)
            return;
        HoldShownSize(window);
        const QPointer<QWidget> shown(&window);
        const QPointer<Holding> held(new Holding(window));
        WindowPlace::PlaceByFrame(window, [shown, held, framed = false]() mutable {
            // Run now, and once more when the window manager has framed the window.
            if (framed && held != nullptr)
                held->Framed();
            framed = true;
            if (shown != nullptr)
                Fit(*shown);
        });
    });
    // On the application, it sees the window system's reports before the window's own filters (its
    // placing's) do.
    application.installEventFilter(new Refitting(&application));
}

} // namespace WindowFit
