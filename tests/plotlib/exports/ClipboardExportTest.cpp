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
#include <vector>

namespace {

using HarnessTest::RunHarness;

xcb_atom_t Atom(xcb_connection_t* x, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
    free(reply);
    return atom;
}

// What an owner offers for one target: the reply's type (an owner may answer in another type than
// asked) and its bytes.
struct Offer {
    std::string target;
    std::string type;
    std::string bytes;
};

// Another program that holds the clipboard: it owns the CLIPBOARD selection, lists the targets it
// offers when asked for TARGETS, and answers each with its bytes, at once or, where they are longer
// than piece bytes, in pieces (INCR) as a toolkit hands over a large text; it refuses every other
// target.
class ClipboardOwner {
public:
    explicit ClipboardOwner(std::vector<Offer> offers, std::size_t piece = SIZE_MAX)
        : offers_(std::move(offers)), piece_(piece), x_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
        window_ = xcb_generate_id(x_);
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = Atom(x_, "CLIPBOARD");
        targets_ = Atom(x_, "TARGETS");
        incr_ = Atom(x_, "INCR");
        for (const Offer& offer : offers_)
            atoms_.push_back({Atom(x_, offer.target), Atom(x_, offer.type)});
        xcb_set_selection_owner(x_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(x_, xcb_get_selection_owner(x_, clipboard_), nullptr);
        owns_ = owner != nullptr && owner->owner == window_;
        free(owner);
        serving_ = std::thread([this] { Serve(); });
    }
    // A text offered as UTF-8 text; none: no target but TARGETS.
    explicit ClipboardOwner(const std::optional<std::string>& text, std::size_t piece = SIZE_MAX)
        : ClipboardOwner(text ? std::vector<Offer>{{"UTF8_STRING", "UTF8_STRING", *text}}
                              : std::vector<Offer>{},
                         piece) {}
    ~ClipboardOwner() {
        stop_ = true;
        serving_.join();
        xcb_disconnect(x_);
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool Owns() const { return owns_; }

private:
    struct Atoms {
        xcb_atom_t target;
        xcb_atom_t type;
    };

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
        std::size_t offer = 0;
        while (offer < atoms_.size() && atoms_[offer].target != request.target)
            ++offer;
        if (request.target == targets_) {
            notify.property = request.property;
            std::vector<xcb_atom_t> targets{targets_};
            for (const Atoms& atoms : atoms_)
                targets.push_back(atoms.target);
            xcb_change_property(x_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM,
                                32, static_cast<uint32_t>(targets.size()), targets.data());
        } else if (offer < atoms_.size()) {
            notify.property = request.property;
            const std::string& bytes = offers_[offer].bytes;
            if (bytes.size() > piece_) {
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(x_, request.requestor, XCB_CW_EVENT_MASK, &events);
                const auto size = static_cast<uint32_t>(bytes.size());
                xcb_change_property(x_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr_, 32,
                                    1, &size);
                sending_ = offer;
                sent_ = 0;
            } else {
                xcb_change_property(x_, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                    atoms_[offer].type, 8, static_cast<uint32_t>(bytes.size()), bytes.data());
            }
        }
        xcb_send_event(x_, 0, request.requestor, 0, reinterpret_cast<const char*>(&notify));
        xcb_flush(x_);
    }

    // The requestor took the last piece (it deleted the property): the next one, then an empty one.
    void NextPiece(const xcb_property_notify_event_t& event) {
        if (event.state != XCB_PROPERTY_DELETE || !sent_)
            return;
        const std::string& bytes = offers_[sending_].bytes;
        const std::size_t count = std::min(piece_, bytes.size() - *sent_);
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, event.window, event.atom, atoms_[sending_].type, 8,
                            static_cast<uint32_t>(count), bytes.data() + *sent_);
        sent_ = count == 0 ? std::nullopt : std::optional(*sent_ + count);
        xcb_flush(x_);
    }

    std::vector<Offer> offers_;
    std::size_t piece_;
    xcb_connection_t* x_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE, targets_ = XCB_NONE, incr_ = XCB_NONE;
    std::vector<Atoms> atoms_; // of each offer
    bool owns_ = false;
    std::size_t sending_ = 0; // the offer handed over in pieces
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

// The owner's targets decide: a picture alone is no text (nothing written, as for no owner), Latin-1
// text (STRING) comes as its characters, UTF-8 text (UTF8_STRING) is taken before it, and a reply is
// read by its own type, whichever target was asked.
TEST_F(ClipboardExport, OnlyTheTextTargetsTheOwnerOffersComeAsTextEachByItsType) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png.resize(552, '\x7f');
    const std::string greetings = " 0047 0072 00fc 00df 0065 0000 eeee";
    const struct {
        const char* owner;
        std::vector<Offer> offers;
        std::string length, read;
    } cases[] = {
        {"a picture only",
         {{"image/png", "image/png", png}},
         " 0 0 eeee",
         " 0 12 eeee eeee eeee eeee eeee eeee eeee"},
        {"Latin-1 only",
         {{"STRING", "STRING",
           "Gr\xFC\xDF"
           "e"}},
         " 0 10 eeee",
         " 0 12" + greetings},
        {"UTF-8 and Latin-1",
         {{"STRING", "STRING", "Other"},
          {"UTF8_STRING", "UTF8_STRING",
           "Gr\xC3\xBC\xC3\x9F"
           "e"}},
         " 0 10 eeee",
         " 0 12" + greetings},
        {"UTF-8 answered in Latin-1",
         {{"UTF8_STRING", "STRING",
           "Gr\xFC\xDF"
           "e"}},
         " 0 10 eeee",
         " 0 12" + greetings},
        {"UTF-8 answered as a picture",
         {{"UTF8_STRING", "image/png", png}},
         " 0 0 eeee",
         " 0 12 eeee eeee eeee eeee eeee eeee eeee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        const ClipboardOwner owner(c.offers);
        ASSERT_TRUE(owner.Owns());
        const auto run = RunHarness({"GetClipboardUNIText 0", "GetClipboardUNIText 12"});
        ASSERT_EQ(run.Results.size(), 2u) << HarnessTest::Joined(run.Results);
        EXPECT_EQ(run.Results[0], "GetClipboardUNIText" + c.length);
        EXPECT_EQ(run.Results[1], "GetClipboardUNIText" + c.read);
    }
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
