#include "forms/WindowFit.h"

#include "forms/WindowPlace.h"
#include "forms/WindowShown.h"

#include <QCoreApplication>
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

namespace WindowFit {

namespace {

// The scroll area a window's contents were moved into, a direct child of the window.
constexpr char ScrolledName[] = "windowContentsScrolled";

bool Fits(QSize size, QSize room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

// The room the screen's available area leaves the window's inside, its frame taken off.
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

void Fit(QWidget& window) {
    if (!window.isWindow() || window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip ||
        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    QLayout* layout = window.layout();
    if (layout != nullptr)
        layout->activate();
    const QSize room = Room(window);
    if (room.isEmpty())
        return;
    FitTitle(window, room);
    if (Fits(window.size().expandedTo(window.minimumSize()), room))
        return;
    const bool fixed = window.minimumSize() == window.maximumSize();
    // A window that may be smaller takes the room, its layout giving up what it can spare.
    if (!fixed && Fits(window.minimumSize(), room)) {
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
    // than the one expected.
    Forms::OnEveryWindowShown(application, [](QWidget& window) {
        if (window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip)
            return;
        HoldShownSize(window);
        const QPointer<QWidget> shown(&window);
        WindowPlace::PlaceByFrame(window, [shown] {
            if (shown != nullptr)
                Fit(*shown);
        });
    });
}

} // namespace WindowFit
