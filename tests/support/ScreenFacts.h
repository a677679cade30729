#pragma once
// What the X server and its window manager say about the program's windows, asked over Qt's own
// connection to the server: the owner a window is transient for, the stacking order, where a
// window's frame stands on the screen; and the wait until the window manager and the program have
// handled all the server had for them, so that what the server says is what the operator finds.
// Only under the xcb platform (tests/support/ScreenServer.h).

#include "tests/support/StateWait.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport::ScreenFacts {

inline xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

inline xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

inline xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        Connection(), xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The 32-bit values of a property of the window; empty when it has none.
inline std::vector<uint32_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        Connection(), xcb_get_property(Connection(), 0, window, property, type, 0, 1024), nullptr);
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

inline xcb_window_t WindowOf(const QWidget& window) {
    return static_cast<xcb_window_t>(window.winId());
}

// The window named by the window's WM_TRANSIENT_FOR, or XCB_WINDOW_NONE.
inline xcb_window_t TransientFor(const QWidget& window) {
    const std::vector<uint32_t> owner =
        Property(WindowOf(window), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    return owner.empty() ? xcb_window_t(XCB_WINDOW_NONE) : owner.front();
}

// The managed windows, bottom first, as the window manager stacks them.
inline std::vector<xcb_window_t> Stacking() {
    const std::vector<uint32_t> list = Property(Root(), Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    return {list.begin(), list.end()};
}

// The place of the window in the stacking order (higher stands above), -1 when it is not managed.
inline int StackingPlace(const QWidget& window) {
    const std::vector<xcb_window_t> stacking = Stacking();
    for (std::size_t i = 0; i < stacking.size(); ++i)
        if (stacking[i] == WindowOf(window))
            return static_cast<int>(i);
    return -1;
}

// The rectangle of the window's frame on the screen, as the server has it: the client's place on the
// root window widened by the frame the window manager drew around it (_NET_FRAME_EXTENTS). Nothing
// while the window is not mapped or not framed yet.
inline std::optional<QRect> Frame(const QWidget& window) {
    const xcb_window_t id = WindowOf(window);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), id), nullptr);
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    const std::vector<uint32_t> extents = Property(id, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!viewable || extents.size() != 4)
        return std::nullopt;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), id), nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        Connection(), xcb_translate_coordinates(Connection(), id, Root(), 0, 0), nullptr);
    std::optional<QRect> frame;
    if (geometry != nullptr && origin != nullptr)
        frame =
            QRect(origin->dst_x - static_cast<int>(extents[0]), origin->dst_y - static_cast<int>(extents[2]),
                  geometry->width + static_cast<int>(extents[0] + extents[1]),
                  geometry->height + static_cast<int>(extents[2] + extents[3]));
    free(geometry);
    free(origin);
    return frame;
}

// A window of the test's own on the server, never shown, and the messages it sends itself through
// the server, each seen once the program's event loop has come to it. One for the application.
class Messenger : public QObject, public QAbstractNativeEventFilter {
public:
    static Messenger& Of(QCoreApplication& application) {
        if (auto* messenger = application.findChild<Messenger*>(Name, Qt::FindDirectChildrenOnly))
            return *messenger;
        return *new Messenger(application);
    }
    ~Messenger() override {
        // The application may be ending: its children go after it.
        if (QCoreApplication::instance() == nullptr || qGuiApp == nullptr)
            return;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_destroy_window(Connection(), window_);
        xcb_flush(Connection());
    }

    xcb_window_t Window() const { return window_; }

    // A message sent through the server to the program, by its number.
    uint32_t Send() {
        xcb_client_message_event_t note{};
        note.response_type = XCB_CLIENT_MESSAGE;
        note.format = 32;
        note.window = window_;
        note.type = type_;
        note.data.data32[0] = ++sent_;
        // To the window's own client, which is the program's connection.
        xcb_send_event(Connection(), 0, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&note));
        xcb_flush(Connection());
        return sent_;
    }
    // Whether the program's event loop has come to the message, and so to all the server had for the
    // program before it.
    bool Seen(uint32_t message) const { return seen_ >= message; }
    // A message sent, and true once the program's event loop has come to it within the bound.
    bool Through(int withinMs) {
        const uint32_t message = Send();
        return QTest::qWaitFor([this, message] { return Seen(message); }, withinMs);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" ||
            (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* note = static_cast<const xcb_client_message_event_t*>(message);
        if (note->window != window_ || note->type != type_)
            return false;
        seen_ = note->data.data32[0];
        return true;
    }

private:
    static constexpr const char* Name = "testScreenMessenger";

    explicit Messenger(QCoreApplication& application) : QObject(&application) {
        setObjectName(Name);
        window_ = xcb_generate_id(Connection());
        xcb_create_window(Connection(), XCB_COPY_FROM_PARENT, window_, Root(), -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        type_ = Atom("NORVANE_TEST_CAUGHT_UP");
        application.installNativeEventFilter(this);
    }

    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t type_ = XCB_ATOM_NONE;
    uint32_t sent_ = 0;
    uint32_t seen_ = 0;
};

// The window manager and the program caught up with the server: the window manager has answered a
// request of the test's own (the frame extents of the test's window, _NET_REQUEST_FRAME_EXTENTS),
// which it answers after all the server had for it before (a click, a window shown, a restacking
// asked for), and a message the test sent itself through the server has come to the program's event
// loop after all the server had for the program before. False when either has not come within the
// bound.
inline bool CaughtUp(int withinMs = StateWithinMs) {
    Messenger& messenger = Messenger::Of(*QCoreApplication::instance());
    const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
    xcb_delete_property(Connection(), messenger.Window(), extents);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = messenger.Window();
    request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(Connection(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(Connection());
    const bool answered = QTest::qWaitFor(
        [&] { return Property(messenger.Window(), extents, XCB_ATOM_CARDINAL).size() == 4; }, withinMs);
    return answered && messenger.Through(withinMs);
}

// The screen at rest: the window manager and the program caught up and the program's events run,
// turn after turn, until two turns in a row change neither the stacking order nor the window with
// the keys. False when it does not come to rest within the bound.
inline bool Settled(int withinMs = StateWithinMs) {
    QElapsedTimer waited;
    waited.start();
    const auto now = [] { return std::make_pair(Stacking(), QGuiApplication::focusWindow()); };
    auto last = now();
    for (int same = -1; same < 2;) {
        if (waited.elapsed() > withinMs || !CaughtUp(withinMs))
            return false;
        QCoreApplication::processEvents(); // what the program does on what it has learnt
        const auto seen = now();
        same = seen == last ? same + 1 : 0;
        last = seen;
    }
    return true;
}

} // namespace TestSupport::ScreenFacts
