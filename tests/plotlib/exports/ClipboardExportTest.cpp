// GetClipboardUNIText as a foreign caller meets it: the C harness reads, through the built
// libnvplot.so, what another program holds on a real X server's clipboard.

#include "tests/plotlib/exports/HarnessRun.h"
#include "tests/support/ScreenServer.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

using HarnessTest::RunHarness;

xcb_atom_t Atom(xcb_connection_t* x, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
    free(reply);
    return atom;
}

// Another program that holds the clipboard: it owns the CLIPBOARD selection and answers each request
// for UTF-8 text with its text (none: it refuses every target), at once or, where the text is longer
// than piece bytes, in pieces (INCR) as a toolkit hands over a large text.
class ClipboardOwner {
public:
    explicit ClipboardOwner(std::optional<std::string> text, std::size_t piece = SIZE_MAX)
        : text_(std::move(text)), piece_(piece), x_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
        window_ = xcb_generate_id(x_);
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = Atom(x_, "CLIPBOARD");
        utf8_ = Atom(x_, "UTF8_STRING");
        incr_ = Atom(x_, "INCR");
        xcb_set_selection_owner(x_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(x_, xcb_get_selection_owner(x_, clipboard_), nullptr);
        owns_ = owner != nullptr && owner->owner == window_;
        free(owner);
        serving_ = std::thread([this] { Serve(); });
    }
    ~ClipboardOwner() {
        stop_ = true;
        serving_.join();
        xcb_disconnect(x_);
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool Owns() const { return owns_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd socket{xcb_get_file_descriptor(x_), POLLIN, 0};
            ::poll(&socket, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(x_)) {
                if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST)
                    Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                else if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
                    NextPiece(*reinterpret_cast<xcb_property_notify_event_t*>(event));
                free(event);
            }
        }
    }

    void Answer(const xcb_selection_request_event_t& request) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = XCB_NONE;
        if (text_ && request.target == utf8_) {
            notify.property = request.property;
            if (text_->size() > piece_) {
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(x_, request.requestor, XCB_CW_EVENT_MASK, &events);
                const auto size = static_cast<uint32_t>(text_->size());
                xcb_change_property(x_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr_, 32,
                                    1, &size);
                sent_ = 0;
            } else {
                xcb_change_property(x_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8_, 8,
                                    static_cast<uint32_t>(text_->size()), text_->data());
            }
        }
        xcb_send_event(x_, 0, request.requestor, 0, reinterpret_cast<const char*>(&notify));
        xcb_flush(x_);
    }

    // The requestor took the last piece (it deleted the property): the next one, then an empty one.
    void NextPiece(const xcb_property_notify_event_t& event) {
        if (event.state != XCB_PROPERTY_DELETE || !sent_)
            return;
        const std::size_t count = std::min(piece_, text_->size() - *sent_);
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, event.window, event.atom, utf8_, 8,
                            static_cast<uint32_t>(count), text_->data() + *sent_);
        sent_ = count == 0 ? std::nullopt : std::optional(*sent_ + count);
        xcb_flush(x_);
    }

    std::optional<std::string> text_;
    std::size_t piece_;
    xcb_connection_t* x_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE, utf8_ = XCB_NONE, incr_ = XCB_NONE;
    bool owns_ = false;
    std::optional<std::size_t> sent_;
    std::atomic<bool> stop_{false};
    std::thread serving_;
};

class ClipboardExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestSupport::ScreenServer; }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server->Ready()) << server->Problem(); }

    static inline TestSupport::ScreenServer* server = nullptr;
};

// The text "Ä€1" and a line end as UTF-16 units (5 units, 10 bytes): asked first with size 0 for
// its length, then read whole with its zero, and cut to a smaller buffer with the zero kept.
TEST_F(ClipboardExport, TheClipboardsTextComesAsUnitsLengthFirstThenCutToTheBuffer) {
    const ClipboardOwner owner(std::string("\xC3\x84\xE2\x82\xAC"
                                           "1\r\n"));
    ASSERT_TRUE(owner.Owns());
    const auto run = RunHarness({"GetClipboardUNIText 0", "GetClipboardUNIText 12", "GetClipboardUNIText 6",
                                 "GetClipboardUNIText 1"});
    ASSERT_EQ(run.Results.size(), 4u) << HarnessTest::Joined(run.Results);
    EXPECT_EQ(run.Results[0], "GetClipboardUNIText 0 10 eeee");
    EXPECT_EQ(run.Results[1], "GetClipboardUNIText 0 12 00c4 20ac 0031 000d 000a 0000 eeee");
    EXPECT_EQ(run.Results[2], "GetClipboardUNIText 0 6 00c4 20ac 0000 eeee");
    EXPECT_EQ(run.Results[3], "GetClipboardUNIText 0 1 eeee");
}

// A text that its owner hands over in pieces comes whole.
TEST_F(ClipboardExport, ATextHandedOverInPiecesComesWhole) {
    std::string text;
    for (int i = 0; i < 700; ++i)
        text += static_cast<char>('a' + i % 26);
    const ClipboardOwner owner(text, 256);
    ASSERT_TRUE(owner.Owns());
    const auto run = RunHarness({"GetClipboardUNIText 0", "GetClipboardUNIText 1402"});
    ASSERT_EQ(run.Results.size(), 2u) << HarnessTest::Joined(run.Results);
    EXPECT_EQ(run.Results[0], "GetClipboardUNIText 0 1400 eeee");
    std::string units;
    for (const char c : text) {
        char unit[6];
        std::snprintf(unit, sizeof unit, " %04x", static_cast<unsigned char>(c));
        units += unit;
    }
    EXPECT_TRUE(run.Results[1] == "GetClipboardUNIText 0 1402" + units + " 0000 eeee") << run.Results[1];
}

// No owner, and an owner that offers no text: 0, and nothing written.
TEST_F(ClipboardExport, AClipboardWithoutTextGivesZeroAndWritesNothing) {
    {
        const auto run = RunHarness({"GetClipboardUNIText 0", "GetClipboardUNIText 4"});
        EXPECT_EQ(HarnessTest::Joined(run.Results), "GetClipboardUNIText 0 0 eeee"
                                                    "GetClipboardUNIText 0 4 eeee eeee eeee");
    }
    const ClipboardOwner owner(std::nullopt);
    ASSERT_TRUE(owner.Owns());
    const auto run = RunHarness({"GetClipboardUNIText 0", "GetClipboardUNIText 4"});
    EXPECT_EQ(HarnessTest::Joined(run.Results), "GetClipboardUNIText 0 0 eeee"
                                                "GetClipboardUNIText 0 4 eeee eeee eeee");
}

// Without a display the clipboard cannot be opened: the system's code for no such device, nothing
// written.
TEST_F(ClipboardExport, WithoutADisplayTheClipboardCannotBeOpened) {
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    const auto run = RunHarness({"GetClipboardUNIText 0", "GetClipboardUNIText 4"});
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(HarnessTest::Joined(run.Results), "GetClipboardUNIText " + std::to_string(ENXIO) + " 0 eeee" +
                                                    "GetClipboardUNIText " + std::to_string(ENXIO) +
                                                    " 4 eeee eeee eeee");
}

} // namespace
