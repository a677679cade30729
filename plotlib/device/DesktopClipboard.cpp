/*
 * Fetches the clipboard's text from the X server through function pointers looked up in libxcb at
 * run time. ReadText loads the calls once, connects, and lets a Reader do a single read: it
 * creates a window, asks the selection owner for its targets, then converts the selection to a
 * text target and collects the result from a property on that window. Convert does each such
 * exchange and Await supplies the events it waits for. One deadline, set when the Reader is built,
 * spans every Await of the read.
 */
#include "plotlib/device/DesktopClipboard.h"

#include "platform/files/LoadedLibrary.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace DesktopClipboard {

namespace {

constexpr const char* kLibraryFile = "libxcb.so.1";
constexpr const char* kWithout = "the clipboard cannot be read";

// This one list produces both the members of XcbCalls and the lookups in Load, so a call added
// here gets its pointer and its lookup together.
#define NVPLOT_XCB_CALLS(X)                                                                                  \
    X(xcb_connect)                                                                                           \
    X(xcb_connection_has_error)                                                                              \
    X(xcb_disconnect)                                                                                        \
    X(xcb_get_setup)                                                                                         \
    X(xcb_setup_roots_iterator)                                                                              \
    X(xcb_generate_id)                                                                                       \
    X(xcb_create_window)                                                                                     \
    X(xcb_intern_atom)                                                                                       \
    X(xcb_intern_atom_reply)                                                                                 \
    X(xcb_get_selection_owner)                                                                               \
    X(xcb_get_selection_owner_reply)                                                                         \
    X(xcb_convert_selection)                                                                                 \
    X(xcb_flush)                                                                                             \
    X(xcb_poll_for_event)                                                                                    \
    X(xcb_get_file_descriptor)                                                                               \
    X(xcb_get_property)                                                                                      \
    X(xcb_get_property_reply)                                                                                \
    X(xcb_get_property_value)                                                                                \
    X(xcb_get_property_value_length)

struct XcbCalls {
// decltype takes the pointer type from the xcb header without using the function itself, so
// nothing here has to be linked against libxcb.
#define NVPLOT_XCB_MEMBER(name) decltype(&::name) name = nullptr;
    NVPLOT_XCB_CALLS(NVPLOT_XCB_MEMBER)
#undef NVPLOT_XCB_MEMBER
};

// The calls, or nullptr after saying on stderr why there are none.
const XcbCalls* Load() {
    static XcbCalls calls;
    void* library = Files::OpenLibrary(kLibraryFile, kWithout);
    if (library == nullptr)
        return nullptr;
    // Once one lookup fails, the && skips the remaining ones. The table may then be half filled,
    // but nullptr is returned in its place, so no caller sees it.
    bool complete = true;
#define NVPLOT_XCB_TAKE(name)                                                                                \
    complete = complete && Files::TakeCall(library, kLibraryFile, #name, kWithout, calls.name);
    NVPLOT_XCB_CALLS(NVPLOT_XCB_TAKE)
#undef NVPLOT_XCB_TAKE
    return complete ? &calls : nullptr;
}

const XcbCalls* Xcb() {
    // The static is initialised once, so a failed load is remembered too and is not tried again by
    // later reads.
    static const XcbCalls* const loaded = Load();
    return loaded;
}

// libxcb allocates replies and events with malloc and leaves them to the caller, so they must go
// back through free and not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// One read of the clipboard on a connection of its own, closed when it ends.
class Reader {
public:
    // Takes over the connection, which the destructor closes; the deadline starts here and is not
    // renewed for later exchanges.
    Reader(const XcbCalls& x, xcb_connection_t* connection)
        : x_(x), connection_(connection), deadline_(std::chrono::steady_clock::now() + Timeout) {}
    ~Reader() { x_.xcb_disconnect(connection_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    Text Read() {
        // The first screen will do whichever one DISPLAY names, because selections belong to the
        // whole server and the window only serves as an address for replies.
        const xcb_screen_t* screen = x_.xcb_setup_roots_iterator(x_.xcb_get_setup(connection_)).data;
        window_ = x_.xcb_generate_id(connection_);
        // Without this mask the server would not report property changes on the window, and the
        // wait for INCR pieces would run into the deadline.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        x_.xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                             XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        const xcb_atom_t clipboard = Atom("CLIPBOARD");
        property_ = Atom("NVPLOT_CLIPBOARD");
        incr_ = Atom("INCR");
        const Reply<xcb_get_selection_owner_reply_t> owner(x_.xcb_get_selection_owner_reply(
            connection_, x_.xcb_get_selection_owner(connection_, clipboard), nullptr));
        if (owner == nullptr)
            return {EIO, std::nullopt};
        // Nobody owns the selection: this is an empty clipboard and not a failure, so the error
        // stays 0 and there is no text.
        if (owner->owner == XCB_NONE)
            return {};
        // Only the targets the owner offers are asked for, and a reply is text only by its type: an
        // owner of a picture alone gives no text.
        const xcb_atom_t utf8 = Atom("UTF8_STRING");
        const Value targets = Convert(clipboard, Atom("TARGETS"));
        if (targets.error != 0)
            return {targets.error, std::nullopt};
        const std::vector<xcb_atom_t> offered = AtomsOf(targets);
        // UTF-8 comes first because Latin-1 cannot hold every character. A target that is refused,
        // or answered with another type, leads on to the next one; an error ends the read.
        for (const xcb_atom_t target : {utf8, xcb_atom_t{XCB_ATOM_STRING}}) {
            if (std::find(offered.begin(), offered.end(), target) == offered.end())
                continue;
            Value value = Convert(clipboard, target);
            if (value.error != 0)
                return {value.error, std::nullopt};
            // The type of the reply decides the decoding, not the target asked for: a STRING reply
            // to a UTF8_STRING request is still converted from Latin-1.
            if (value.bytes && value.type == utf8)
                return {0, std::move(value.bytes)};
            if (value.bytes && value.type == XCB_ATOM_STRING)
                return {0, Latin1ToUtf8(*value.bytes)};
        }
        return {};
    }

private:
    xcb_atom_t Atom(std::string_view name) {
        // The 0 (only_if_exists) makes the server create an atom it does not know yet. A failed
        // request gives XCB_NONE.
        const Reply<xcb_intern_atom_reply_t> reply(x_.xcb_intern_atom_reply(
            connection_, x_.xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr));
        return reply != nullptr ? reply->atom : XCB_NONE;
    }

    // The next event the predicate takes, or nullptr at the deadline or when the connection breaks
    // (error_ says which).
    template <typename Wanted> Reply<xcb_generic_event_t> Await(Wanted wanted) {
        for (;;) {
            // Empties the queue before looking at errors or the time, so an event that has already
            // arrived still counts. Events the predicate refuses are freed and lost to later
            // waits.
            while (xcb_generic_event_t* raw = x_.xcb_poll_for_event(connection_)) {
                Reply<xcb_generic_event_t> event(raw);
                if (wanted(*event))
                    return event;
            }
            if (x_.xcb_connection_has_error(connection_) != 0) {
                error_ = EIO;
                return nullptr;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline_ - std::chrono::steady_clock::now());
            // The cast drops fractions, so less than one millisecond left counts as expired; this
            // also keeps a negative time-out, which would wait without end, away from poll.
            if (left.count() <= 0) {
                error_ = ETIMEDOUT;
                return nullptr;
            }
            // The result of poll is not needed: after data, a time-out or an interrupting signal
            // alike, the loop checks the queue, the connection and the deadline again.
            pollfd socket{x_.xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&socket, 1, static_cast<int>(left.count()));
        }
    }

    // The property's value, deleted as it is read (which lets an INCR owner send its next piece).
    Reply<xcb_get_property_reply_t> TakeProperty() {
        // The length is counted in 32-bit units: UINT32_MAX / 4 is 1073741823 units, or 4294967292
        // bytes, so the whole value is asked for at once and its byte count still fits 32 bits.
        return Reply<xcb_get_property_reply_t>(
            x_.xcb_get_property_reply(connection_,
                                      x_.xcb_get_property(connection_, 1, window_, property_,
                                                          XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                                      nullptr));
    }

    // Copies the bytes, as they lie inside the reply and go when it is freed. The explicit length
    // keeps zero bytes within the value.
    static std::string ValueOf(const XcbCalls& x, xcb_get_property_reply_t* reply) {
        const auto* bytes = static_cast<const char*>(x.xcb_get_property_value(reply));
        return std::string(bytes, static_cast<std::size_t>(x.xcb_get_property_value_length(reply)));
    }

    // A reply of the owner: its bytes and their type; no bytes when the owner refused the target.
    struct Value {
        int32_t error = 0;
        // An empty string means the owner delivered an empty value, while nullopt means a refusal
        // or, with error set, a failure.
        std::optional<std::string> bytes;
        xcb_atom_t type = XCB_NONE;
        uint8_t format = 0;
    };

    // The atoms of a reply of 32-bit items (the owner's targets).
    static std::vector<xcb_atom_t> AtomsOf(const Value& value) {
        std::vector<xcb_atom_t> atoms;
        if (!value.bytes || value.format != 32)
            return atoms;
        // Whole atoms only: 12 bytes give 3 atoms, and an odd rest would be dropped.
        atoms.resize(value.bytes->size() / sizeof(xcb_atom_t));
        std::memcpy(atoms.data(), value.bytes->data(), atoms.size() * sizeof(xcb_atom_t));
        return atoms;
    }

    // ISO 8859-1, the text of the STRING target, as UTF-8.
    static std::string Latin1ToUtf8(const std::string& bytes) {
        std::string utf8;
        for (const char c : bytes) {
            // char may be signed, and a negative value would pass the test below and be copied
            // unconverted.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                utf8 += c;
            } else {
                // Two bytes hold the upper two and the lower six bits: 0xE9 gives 0xC0 | 3 = 0xC3
                // and 0x80 | 0x29 = 0xA9.
                utf8 += static_cast<char>(0xC0 | (byte >> 6));
                utf8 += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        return utf8;
    }

    // Does one exchange with the owner: request, notification, then the property. All exchanges
    // share property_, so they must run one after another, each value being taken before the next
    // request.
    Value Convert(xcb_atom_t selection, xcb_atom_t target) {
        x_.xcb_convert_selection(connection_, window_, selection, target, property_, XCB_CURRENT_TIME);
        x_.xcb_flush(connection_);
        // The owner stores its reply before it notifies, so the property event of that store is
        // discarded during this wait and cannot be mistaken for the first INCR piece later.
        const Reply<xcb_generic_event_t> notified = Await([&](const xcb_generic_event_t& event) {
            // The top bit marks events sent by another client, as this one is: 0x9F & 0x7F is 31,
            // the selection notify code.
            return (event.response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
                   reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == window_;
        });
        if (notified == nullptr)
            return {error_, std::nullopt};
        // The owner refused this target. No error is set, so Read can go on to the next target.
        if (reinterpret_cast<const xcb_selection_notify_event_t&>(*notified).property == XCB_NONE)
            return {};
        Reply<xcb_get_property_reply_t> reply = TakeProperty();
        if (reply == nullptr)
            return {EIO, std::nullopt};
        x_.xcb_flush(connection_);
        Value value{0, std::string(), reply->type, reply->format};
        std::string& bytes = *value.bytes;
        // The content of an INCR reply is not text and is left out of bytes. Taking the property
        // has deleted it, which is the owner's signal to begin.
        if (reply->type == incr_) {
            // Piece by piece: each new value of the property is the next, an empty one the end.
            for (;;) {
                // Deleting the property raises an event as well, with the state "deleted"; only a
                // new value announces a piece.
                const Reply<xcb_generic_event_t> changed = Await([&](const xcb_generic_event_t& event) {
                    const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                    return (event.response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                           property.window == window_ && property.atom == property_ &&
                           property.state == XCB_PROPERTY_NEW_VALUE;
                });
                // A transfer that breaks off gives only the error, and the pieces gathered so far
                // are dropped.
                if (changed == nullptr)
                    return {error_, std::nullopt};
                reply = TakeProperty();
                if (reply == nullptr)
                    return {EIO, std::nullopt};
                x_.xcb_flush(connection_);
                // The pieces are of the value's own type.
                value.type = reply->type;
                value.format = reply->format;
                // Tested after type and format are taken, so a transfer whose first piece is
                // already empty still yields an empty value of the proper type.
                if (x_.xcb_get_property_value_length(reply.get()) == 0)
                    break;
                bytes += ValueOf(x_, reply.get());
            }
        } else {
            bytes = ValueOf(x_, reply.get());
        }
        return value;
    }

    // Refers to the static table in Load, which outlives each Reader.
    const XcbCalls& x_;
    xcb_connection_t* connection_;
    std::chrono::steady_clock::time_point deadline_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t property_ = XCB_NONE;
    xcb_atom_t incr_ = XCB_NONE;
    // Set by Await just before it returns nullptr, and only meaningful then.
    int32_t error_ = 0;
};

} // namespace

Text ReadText() {
    // Checked before DISPLAY, so a system lacking both libxcb and a display reports ELIBACC.
    const XcbCalls* x = Xcb();
    if (x == nullptr)
        return {ELIBACC, std::nullopt};
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return {ENXIO, std::nullopt};
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // failed connection still needs its disconnect.
    xcb_connection_t* connection = x->xcb_connect(display, nullptr);
    if (x->xcb_connection_has_error(connection) != 0) {
        x->xcb_disconnect(connection);
        return {ENXIO, std::nullopt};
    }
    // The temporary Reader owns the connection from here and closes it at the end of this
    // statement, once the result has been built.
    return Reader(*x, connection).Read();
}

} // namespace DesktopClipboard
