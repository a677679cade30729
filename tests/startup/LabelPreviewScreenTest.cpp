// The label preview beside the marking editor on a real X server with a window manager, at the two
// smallest screens of workshops, driven by real clicks and keys: reopened where the operator left it
// half below the screen, it stands clear of Apply and Cancel in edit mode as in add mode; zoomed in
// as far as it goes it covers none of the line boxes, the status line, Apply or Cancel, and stays
// clear of them zoomed out and reopened; a click on it leaves the keys with the editor, and its
// frame offers no minimise.

#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "tests/startup/MarkingEditorOnScreen.h"
#include "tests/support/WindowWatch.h"
#include "view/VisuNavigation.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace LabelPreviewScreen {
namespace {

using namespace ScreenProgram;
using TestSupport::ScreenFacts::Atom;
using TestSupport::ScreenFacts::Frame;
using TestSupport::ScreenFacts::Property;
using TestSupport::ScreenFacts::WindowOf;

// The safety net of every wait: far above what a step takes on a busy machine.
constexpr int Bound = 30000;

// Framed by the window manager where the program put it: its placing done, and the server's frame
// the one the program knows (the window manager's last report taken).
bool Placed(const QWidget& window) {
    return !WindowPlace::BeingPlaced(window) && Frame(window) == WindowPlace::FrameRect(window);
}

struct Opened {
    QPointer<QDialog> editor;
    QPointer<QWidget> preview;
};

// The editor and its preview, both shown and placed.
Opened WaitForEditor() {
    Opened opened;
    const bool shown = QTest::qWaitFor(
        [&] {
            opened.editor = static_cast<QDialog*>(Shown("frmMarking"));
            opened.preview = Shown("frmLabelPreview");
            return opened.editor != nullptr && opened.preview != nullptr && Placed(*opened.editor) &&
                   Placed(*opened.preview);
        },
        Bound);
    EXPECT_TRUE(shown) << "the editor and its preview did not stand placed on the screen";
    return shown ? opened : Opened{};
}

// Cancel clicked; the editor gone.
void Close(Opened& opened) {
    if (opened.editor == nullptr)
        return;
    QTest::mouseClick(opened.editor->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.editor == nullptr; }, Bound))
        << "Cancel did not close the editor";
}

std::vector<const QWidget*> ApplyAndCancel(const QWidget& editor) {
    return {editor.findChild<QWidget*>("cmdApply"), editor.findChild<QWidget*>("cmdCancel")};
}

void Measured(const std::string& what, const Opened& opened) {
    std::printf("[ measured ] %s: preview %s, editor %s\n", what.c_str(),
                Describe(Frame(*opened.preview).value_or(QRect())).c_str(),
                Describe(Frame(*opened.editor).value_or(QRect())).c_str());
}

// The middle of the preview's toolbar button, on the screen.
QPoint ButtonOnScreen(const QWidget& preview, const char* name) {
    const auto* toolbar = preview.findChild<QToolBar*>("tlbFormToolbar");
    const QWidget* button = toolbar->widgetForAction(preview.findChild<QAction*>(name));
    return button->mapToGlobal(button->rect().center());
}

// A click on the preview's toolbar button, and the preview framed at its new size.
bool ClickButton(const QWidget& preview, const char* name) {
    const QSize before = Frame(preview).value_or(QRect()).size();
    return ClickAt(ButtonOnScreen(preview, name)) &&
           QTest::qWaitFor(
               [&] { return Frame(preview).value_or(QRect()).size() != before && Placed(preview); }, Bound);
}

class LabelPreviewScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(main, nullptr);
        OpenProject(OnPrinter);
    }
    ScreenPanel panel_;
};

// All twelve tags filled from a file, the preview dragged half below the smallest screen and left
// there: reopened by a double click on tag 1 (the editor, in edit mode, fitted to the screen while it
// opens) and by New marking, the preview covers neither Apply nor Cancel and stands whole on the
// screen.
TEST_F(LabelPreviewScreenTest, APreviewLeftHalfBelowTheScreenReopensClearOfApplyAndCancel) {
    ASSERT_TRUE(panel_.Leave({1024, 768}));
    Settings::SaveSetting("Settings", "PreviewPos", "");
    SelectFirstTag();
    main->findChild<QAction*>("mnuHighlightAll")->trigger();
    main->findChild<QAction*>("mnuNewMarking")->trigger();
    Opened opened = WaitForEditor();
    ASSERT_NE(opened.editor, nullptr);
    EXPECT_TRUE(ImportedTwelveTexts(*opened.editor)) << "the import window did not open";
    const QRect first = Frame(*opened.preview).value_or(QRect());
    const QPoint title(first.center().x(), first.top() + 8);
    const QPoint left(ScreenArea().right() + 1 - first.width(),
                      ScreenArea().bottom() + 1 - first.height() / 2);
    ASSERT_TRUE(Drag(title, title + left - first.topLeft()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Frame(*opened.preview).value_or(QRect()).topLeft() == left && Placed(*opened.preview); },
        Bound))
        << "the preview did not stand where it was dragged, but at "
        << Describe(Frame(*opened.preview).value_or(QRect()));
    Measured("dragged", opened);
    QTest::mouseClick(opened.editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.editor == nullptr && main->isEnabled(); }, Bound))
        << "Apply did not close the editor";

    const QPoint tag = TagOnScreen(0);
    for (const char* how : {"a double click on tag 1", "New marking"}) {
        SCOPED_TRACE(how);
        if (how == std::string("New marking")) {
            SelectFirstTag();
            main->findChild<QAction*>("mnuNewMarking")->trigger();
        } else {
            ASSERT_TRUE(ClickAt(tag, 2));
        }
        opened = WaitForEditor();
        ASSERT_NE(opened.editor, nullptr);
        Measured(std::string("reopened by ") + how, opened);
        SaveScreen(std::string("preview-reopened-") + (how[0] == 'a' ? "edit" : "add"));
        EXPECT_EQ(Covered(*opened.preview, ApplyAndCancel(*opened.editor)), std::vector<std::string>{})
            << "at " << Describe(Frame(*opened.preview).value_or(QRect()));
        EXPECT_TRUE(ScreenArea().contains(Frame(*opened.preview).value_or(QRect())));
        Close(opened);
    }
}

// Zoomed in by its Enlarge button until the button gives out, the preview covers none of the line
// boxes, the status line, Apply or Cancel, and stands whole on the screen; zoomed out again by
// Reduce, and reopened, it still covers none of them.
TEST_F(LabelPreviewScreenTest, AZoomedPreviewLeavesTheLineBoxesTheStatusLineApplyAndCancelClear) {
    for (const QSize size : {QSize(1280, 800), QSize(1024, 768)}) {
        SCOPED_TRACE(SizeName(size));
        ASSERT_TRUE(panel_.Leave(size));
        Settings::SaveSetting("Settings", "PreviewPos", "");
        SelectFirstTag();
        main->findChild<QAction*>("mnuNewMarking")->trigger();
        Opened opened = WaitForEditor();
        ASSERT_NE(opened.editor, nullptr);
        const std::vector<const QWidget*> controls = TypedAndPressed(*opened.editor);
        ASSERT_GE(controls.size(), 8u);
        const QAction* enlarge = opened.preview->findChild<QAction*>("btnEnlarge");
        int clicks = 0;
        for (; clicks < 100 && enlarge->isEnabled(); ++clicks)
            ASSERT_TRUE(ClickButton(*opened.preview, "btnEnlarge")) << "click " << clicks + 1;
        Measured(SizeName(size) + " zoomed in " + std::to_string(clicks) + " times", opened);
        SaveScreen("preview-zoomed-" + SizeName(size));
        EXPECT_EQ(Covered(*opened.preview, controls), std::vector<std::string>{})
            << "grown to " << Describe(Frame(*opened.preview).value_or(QRect()));
        EXPECT_TRUE(ScreenArea().contains(Frame(*opened.preview).value_or(QRect())));

        for (int click = 0; click < clicks; ++click)
            ASSERT_TRUE(ClickButton(*opened.preview, "btnReduce")) << "click " << click + 1;
        Measured(SizeName(size) + " zoomed out", opened);
        EXPECT_EQ(Covered(*opened.preview, controls), std::vector<std::string>{})
            << "zoomed out at " << Describe(Frame(*opened.preview).value_or(QRect()));
        Close(opened);

        SelectFirstTag();
        main->findChild<QAction*>("mnuNewMarking")->trigger();
        opened = WaitForEditor();
        ASSERT_NE(opened.editor, nullptr);
        Measured(SizeName(size) + " reopened", opened);
        EXPECT_EQ(Covered(*opened.preview, TypedAndPressed(*opened.editor)), std::vector<std::string>{})
            << "reopened at " << Describe(Frame(*opened.preview).value_or(QRect()));
        Close(opened);
    }
}

// The names of the actions the window manager offers on the window (_NET_WM_ALLOWED_ACTIONS),
// once it has said.
std::vector<std::string> AllowedActions(const QWidget& window) {
    const xcb_atom_t allowed = Atom("_NET_WM_ALLOWED_ACTIONS");
    std::vector<uint32_t> atoms;
    [[maybe_unused]] const bool said = QTest::qWaitFor(
        [&] { return !(atoms = Property(WindowOf(window), allowed, XCB_ATOM_ATOM)).empty(); }, Bound);
    std::vector<std::string> names;
    for (const uint32_t atom : atoms) {
        xcb_connection_t* x = TestSupport::ScreenFacts::Connection();
        xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(x, xcb_get_atom_name(x, atom), nullptr);
        if (reply != nullptr)
            names.emplace_back(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        free(reply);
    }
    return names;
}

bool Offers(const std::vector<std::string>& actions, const char* action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// After a click on the preview's zoom buttons the keys still go to the editor: a letter reaches its
// line box, Alt+F4 and Escape close it as they do there. The window manager offers no minimise for
// the preview (it would take the editor and the main window off the screen with it), and its close
// box hides the preview alone.
TEST_F(LabelPreviewScreenTest, AClickOnThePreviewLeavesTheKeysWithTheEditor) {
    ASSERT_TRUE(panel_.Leave({1280, 800}));
    Settings::SaveSetting("Settings", "PreviewPos", "");
    const auto open = [] {
        SelectFirstTag();
        main->findChild<QAction*>("mnuNewMarking")->trigger();
        Opened opened = WaitForEditor();
        EXPECT_TRUE(
            opened.editor != nullptr &&
            QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == opened.editor->windowHandle(); },
                            Bound))
            << "the editor did not take the keys at its opening";
        return opened;
    };
    Opened opened = open();
    ASSERT_NE(opened.editor, nullptr);
    const auto* line = opened.editor->findChild<QLineEdit*>("txtSingle0");
    ASSERT_TRUE(ClickButton(*opened.preview, "btnEnlarge"));
    ASSERT_TRUE(Xdotool({"type", "Q"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->text() == "Q"; }, Bound))
        << "the letter typed after a click on the preview did not reach the line box, which holds \""
        << line->text().toStdString() << "\"";

    const std::vector<std::string> preview = AllowedActions(*opened.preview);
    EXPECT_TRUE(Offers(AllowedActions(*opened.editor), "_NET_WM_ACTION_MINIMIZE"));
    EXPECT_FALSE(Offers(preview, "_NET_WM_ACTION_MINIMIZE")) << "the preview's frame offers to minimise it";
    if (Offers(preview, "_NET_WM_ACTION_CLOSE")) {
        // Its close box, at the right end of the title bar.
        const QRect frame = Frame(*opened.preview).value_or(QRect());
        const std::vector<uint32_t> extents =
            Property(WindowOf(*opened.preview), Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        ASSERT_EQ(extents.size(), 4u);
        const int title = static_cast<int>(extents[2]);
        ASSERT_TRUE(ClickAt({frame.right() - title / 2, frame.top() + title / 2}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame(*opened.preview).has_value(); }, Bound))
            << "the close box left the preview on the screen";
        EXPECT_TRUE(opened.editor != nullptr && Frame(*opened.editor).has_value()) << "the editor went";
        ASSERT_TRUE(Xdotool({"type", "W"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return line->text() == "QW"; }, Bound))
            << "the letter typed after the close box did not reach the line box, which holds \""
            << line->text().toStdString() << "\"";
    }
    Close(opened);

    for (const char* key : {"alt+F4", "Escape"}) {
        SCOPED_TRACE(key);
        opened = open();
        ASSERT_NE(opened.editor, nullptr);
        ASSERT_TRUE(ClickButton(*opened.preview, "btnEnlarge"));
        ASSERT_TRUE(ClickButton(*opened.preview, "btnReduce"));
        ASSERT_TRUE(Xdotool({"key", key}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.editor == nullptr; }, Bound))
            << key << " after a click on the preview did not close the editor";
        Close(opened);
    }
}

} // namespace
} // namespace LabelPreviewScreen
