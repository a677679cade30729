// Windows fitted to the screen on a real X server with a window manager: a window too large for the
// smallest screen of workshops opens at one frame at every opening, whole on the screen's area,
// whatever order the window manager's reports of its frame and place arrive in.

#include "forms/WindowPlace.h"
#include "tests/startup/MarkingEditorOnScreen.h"
#include "tests/support/WindowWatch.h"
#include "view/VisuNavigation.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace WindowFitScreen {
namespace {

using namespace ScreenProgram;
using TestSupport::ScreenFacts::Connection;
using TestSupport::ScreenFacts::Frame;
using TestSupport::ScreenFacts::Root;
using TestSupport::ScreenFacts::WindowOf;

// The safety net of every wait: far above what a step takes on a busy machine.
constexpr int Bound = 30000;

// The window's inside on the screen as the server has it now.
std::optional<QRect> ServerGeometry(const QWidget& window) {
    xcb_connection_t* x = Connection();
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(x, xcb_get_geometry(x, WindowOf(window)), nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        x, xcb_translate_coordinates(x, WindowOf(window), Root(), 0, 0), nullptr);
    std::optional<QRect> rect;
    if (geometry != nullptr && origin != nullptr)
        rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    free(geometry);
    free(origin);
    return rect;
}

// What keeps the window's geometry from having settled, nothing once it has: the program placed it
// (its placing done), and after a round trip to the server, with every event the server sent before
// it taken, the geometry Qt has is the server's: no report of a configure is still on its way to the
// program.
std::string Unsettled(const char* name) {
    const QWidget* window = Shown(name);
    if (window == nullptr)
        return std::string(name) + " is not framed on the screen";
    if (WindowPlace::BeingPlaced(*window))
        return std::string(name) + " is being placed";
    free(xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
    TestSupport::Settle();
    const QRect server = ServerGeometry(*window).value_or(QRect());
    if (server != window->geometry())
        return std::string(name) + " stands at " + Describe(server) + " on the server, at " +
               Describe(window->geometry()) + " for the program";
    const QRect frame = Frame(*window).value_or(QRect());
    if (frame != WindowPlace::FrameRect(*window))
        return std::string(name) + "'s frame stands at " + Describe(frame) + " on the server, at " +
               Describe(WindowPlace::FrameRect(*window)) + " for the program";
    return {};
}

struct Opened {
    QPointer<QDialog> editor;
    QPointer<QWidget> preview;
};

// The editor and its preview, both shown with their geometry settled.
Opened WaitForEditor() {
    std::string unsettled;
    const bool shown = QTest::qWaitFor(
        [&] {
            unsettled = Unsettled("frmMarking");
            if (unsettled.empty())
                unsettled = Unsettled("frmLabelPreview");
            return unsettled.empty();
        },
        Bound);
    EXPECT_TRUE(shown) << "the editor and its preview did not stand settled on the screen: " << unsettled;
    return shown ? Opened{static_cast<QDialog*>(Shown("frmMarking")), Shown("frmLabelPreview")} : Opened{};
}

// Cancel clicked; the editor gone and the main window back at work.
void Close(Opened& opened) {
    if (opened.editor == nullptr)
        return;
    QTest::mouseClick(opened.editor->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.editor == nullptr && main->isEnabled(); }, Bound))
        << "Cancel did not close the editor";
}

// Every tag of the label filled: twelve texts imported from a file into the editor's list, by the
// import window's Copy all and Done, and Apply.
void FillTwelveTags() {
    SelectFirstTag();
    main->findChild<QAction*>("mnuHighlightAll")->trigger();
    main->findChild<QAction*>("mnuNewMarking")->trigger();
    Opened opened = WaitForEditor();
    ASSERT_NE(opened.editor, nullptr);
    ASSERT_TRUE(ImportedTwelveTexts(*opened.editor)) << "the import window did not open";
    QTest::mouseClick(opened.editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.editor == nullptr && main->isEnabled(); }, Bound))
        << "Apply did not close the editor";
}

class WindowFitScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(main, nullptr);
        OpenProject(OnPrinter);
    }
    ScreenPanel panel_;
};

// The marking editor of a label whose twelve tags are filled, opened in edit mode by a double click on
// tag 1 and by New marking, on the smallest screen: too high for it, it is fitted to the screen while
// the window manager frames and places it. At every opening its frame, as the server has it, stands
// whole on the screen's area, and each road opens it at one frame.
TEST_F(WindowFitScreenTest, TheMarkingEditorOpensAtOneFrameWholeOnTheSmallestScreen) {
    ASSERT_TRUE(panel_.Leave({1024, 768}));
    FillTwelveTags();
    const QPoint tag = TagOnScreen(0);
    for (const char* how : {"a double click on tag 1", "New marking"}) {
        SCOPED_TRACE(how);
        std::optional<QRect> first;
        for (int opening = 1; opening <= 3; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening));
            if (how == std::string("New marking")) {
                SelectFirstTag();
                main->findChild<QAction*>("mnuNewMarking")->trigger();
            } else {
                ASSERT_TRUE(ClickAt(tag, 2));
            }
            Opened opened = WaitForEditor();
            ASSERT_NE(opened.editor, nullptr);
            const QRect frame = Frame(*opened.editor).value_or(QRect());
            std::printf("[ measured ] %s, opening %d: editor %s\n", how, opening, Describe(frame).c_str());
            if (opening == 1)
                SaveScreen(std::string("fitted-editor-") + (how[0] == 'a' ? "edit" : "add"));
            EXPECT_TRUE(ScreenArea().contains(frame))
                << "the editor's frame " << Describe(frame) << " leaves the area " << Describe(ScreenArea());
            if (first.has_value())
                EXPECT_EQ(Describe(frame), Describe(*first)) << "opened at another frame than at first";
            else
                first = frame;
            Close(opened);
        }
    }
}

} // namespace
} // namespace WindowFitScreen
