#pragma once
// What the X server and its window manager say about the program's windows, asked over Qt's own
// connection to the server: the owner a window is transient for, the stacking order, where a
// window's frame stands on the screen. Only under the xcb platform (tests/support/ScreenServer.h).

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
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

} // namespace TestSupport::ScreenFacts
