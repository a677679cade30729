#include "forms/OwnedWindows.h"

#include "forms/WindowShown.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace OwnedWindows {

namespace {

// Its owner (the window of its parent widget) becomes the window's transient parent, and a plain
// window a dialog; a window without an owner stays as it is.
void BelongToOwner(QWidget& window) {
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return;
    QWindow* handle = window.windowHandle();
    if (window.windowType() == Qt::Window) {
        const Qt::WindowFlags flags = (window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
        window.overrideWindowFlags(flags);
        if (handle != nullptr)
            handle->setFlags(flags);
    }
    QWindow* ownerHandle = owner->windowHandle();
    if (handle != nullptr && ownerHandle != nullptr && handle->transientParent() != ownerHandle)
        handle->setTransientParent(ownerHandle);
}

// The window that owns the window: its parent widget's, else the one Qt named its transient parent.
QWidget* OwnerOf(const QWidget& window) {
    if (window.parentWidget() != nullptr)
        return window.parentWidget()->window();
    const QWindow* handle = window.windowHandle();
    const QWindow* transient = handle != nullptr ? handle->transientParent() : nullptr;
    if (transient == nullptr)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == transient)
            return top;
    return nullptr;
}

// Whether owner owns the window, itself or through the windows that own it.
bool OwnedBy(const QWidget& window, const QWidget& owner) {
    int depth = 0;
    for (const QWidget* up = OwnerOf(window); up != nullptr && depth < 32; up = OwnerOf(*up), ++depth)
        if (up == &owner)
            return true;
    return false;
}

// The shown windows of the application that can take the focus, menus and tips left out.
std::vector<QWidget*> ShownWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip &&
            top->windowType() != Qt::Desktop)
            shown.push_back(top);
    return shown;
}

constexpr char KeptAboveName[] = "keptAboveServed";

// Qt's own connection to the X server; none on another platform.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Puts a toolbar's window type (EWMH's _NET_WM_WINDOW_TYPE_TOOLBAR: a window that belongs with
// another) ahead of the types Qt gave the window, before the window manager takes it on: window
// managers offer such a window no minimise. Qt keeps a type it finds there when it writes the
// window's types again.
void TypeAsBelonging(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t property = AtomOf(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t toolbar = AtomOf(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    if (property == XCB_ATOM_NONE || toolbar == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> types{toolbar};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, property, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply != nullptr && reply->format == 32) {
        const auto* given = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            if (given[i] != toolbar)
                types.push_back(given[i]);
    }
    free(reply);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(types.size()), types.data());
    xcb_flush(connection);
}

// The window manager's stacking order of the managed windows on X11 (EWMH's
// _NET_CLIENT_LIST_STACKING on the root window, bottom first), read over Qt's own connection.
class Stacking {
public:
    Stacking() {
        connection_ = X11Connection();
        if (connection_ == nullptr)
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        atom_ = AtomOf(connection_, "_NET_CLIENT_LIST_STACKING");
    }

    bool Known() const { return connection_ != nullptr && atom_ != XCB_ATOM_NONE; }

    // True for a report that the window manager restacked its windows.
    bool Restacked(const void* message) const {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        return change->window == root_ && change->atom == atom_;
    }

    // Whether lower stands under upper; nothing when the window manager lists either not.
    std::optional<bool> Under(const QWidget& lower, const QWidget& upper) const {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, atom_, XCB_ATOM_WINDOW, 0, 4096), nullptr);
        std::vector<xcb_window_t> order;
        if (reply != nullptr && reply->format == 32) {
            const auto* data = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            order.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        const auto place = [&order](const QWidget& window) -> std::ptrdiff_t {
            const auto id = static_cast<xcb_window_t>(window.winId());
            for (std::size_t i = 0; i < order.size(); ++i)
                if (order[i] == id)
                    return static_cast<std::ptrdiff_t>(i);
            return -1;
        };
        const std::ptrdiff_t low = place(lower);
        const std::ptrdiff_t high = place(upper);
        if (low < 0 || high < 0)
            return std::nullopt;
        return low < high;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
};

class KeptAbove : public QObject, public QAbstractNativeEventFilter {
public:
    KeptAbove(QWidget& window, QWidget& served) : QObject(&window), window_(&window), served_(&served) {
        setObjectName(KeptAboveName);
        served.installEventFilter(this);
        // The window system leaves the keys with the served window.
        window.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        window.installEventFilter(this);
        connect(&served, &QObject::destroyed, this, &QObject::deleteLater);
        // The raise waits for the window manager's restacking to end.
        check_.setSingleShot(true);
        check_.setInterval(0);
        connect(&check_, &QTimer::timeout, this, [this] { RaiseWhenUnder(); });
        if (stacking_.Known())
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeptAbove() override {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    QWidget* Served() const { return served_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" && stacking_.Restacked(message))
            check_.start();
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window's showing comes before the window manager is asked to show it.
        if (watched == window_ && event->type() == QEvent::Show)
            TypeAsBelonging(*window_);
        else if (watched == served_ && event->type() == QEvent::WindowActivate)
            check_.start();
        return false;
    }

private:
    void RaiseWhenUnder() {
        if (window_ == nullptr || served_ == nullptr || !window_->isVisible() || !served_->isVisible())
            return;
        if (stacking_.Known() && !stacking_.Under(*window_, *served_).value_or(false))
            return;
        window_->raise();
    }

    QPointer<QWidget> window_;
    QPointer<QWidget> served_;
    Stacking stacking_;
    QTimer check_;
};

// The window another window serves, or nullptr.
QWidget* ServedBy(const QWidget& window) {
    const auto* kept = window.findChild<QObject*>(KeptAboveName, Qt::FindDirectChildrenOnly);
    return kept != nullptr ? static_cast<const KeptAbove*>(kept)->Served() : nullptr;
}

// Hands the focus on from a window that takes no input to the window it owns that takes it.
class FocusHandedBack : public QObject {
public:
    explicit FocusHandedBack(QCoreApplication& application) : QObject(&application) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FocusHandedBack::Changed);
    }

private:
    void Changed(QWindow* focus) {
        QWidget* window = nullptr;
        for (QWidget* top : ShownWindows())
            if (focus != nullptr && top->windowHandle() == focus)
                window = top;
        if (window == nullptr)
            return;
        if (window->isEnabled()) {
            last_ = window;
            return;
        }
        // The window the operator worked in last, else the first one shown; a window that serves
        // another hands the focus on to that one.
        QWidget* target = nullptr;
        for (QWidget* top : ShownWindows()) {
            if (!top->isEnabled() || !OwnedBy(*top, *window))
                continue;
            QWidget* served = ServedBy(*top);
            QWidget* taker = served != nullptr && served->isVisible() ? served : top;
            if (top == last_ || taker == last_ || target == nullptr)
                target = taker;
        }
        if (target == nullptr)
            return;
        // After the window system has ended its own change of the focus.
        QTimer::singleShot(0, target, [target] { target->activateWindow(); });
    }

    QPointer<QWidget> last_;
};

} // namespace

// A window's showing comes before the window manager is asked to show it, which is when Qt writes
// the window's type and transient parent for it.
void KeepAboveOwners(QCoreApplication& application) {
    Forms::OnEveryWindowShown(application, BelongToOwner);
}

void Serve(QWidget& window, QWidget& served) {
    new KeptAbove(window, served);
}

void HandFocusToOwnedWindows(QCoreApplication& application) {
    new FocusHandedBack(application);
}

} // namespace OwnedWindows
