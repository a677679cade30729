// The windows on a real X server with a window manager, as the operator meets them: a window with an
// owner stays above it whatever the operator clicks, and the server names the owner as the window's
// WM_TRANSIENT_FOR; a window that reopens where the operator left it does so to the pixel, whole on
// the screen.

#include "platform/settings/UserSettings.h"
#include "tests/startup/ScreenProgram.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace ScreenProgram;
using TestSupport::ScreenFacts::Frame;
using TestSupport::ScreenFacts::StackingPlace;
using TestSupport::ScreenFacts::TransientFor;
using TestSupport::ScreenFacts::WindowOf;

QWidget* WaitForShown(const char* name) {
    QWidget* window = nullptr;
    if (QTest::qWaitFor([&] { return (window = Shown(name)) != nullptr; }, TestSupport::StateWithinMs))
        SettledFrame(*window);
    return window;
}

// Runs the command, which waits on the modal window of the name, and the steps in that window once
// the window manager shows it; the window is closed by its close box after them. False when the
// window did not open.
bool InModalWindow(const char* command, const char* name, const std::function<void(QWidget&)>& steps) {
    bool opened = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* window = Shown(name);
        if (window == nullptr || QApplication::activeModalWidget() != window)
            return;
        watch.stop();
        opened = true;
        SettledFrame(*window);
        steps(*window);
        window->close();
    });
    watch.start();
    main->findChild<QAction*>(command)->trigger();
    return opened;
}

// The middle of the frame's title bar, where the operator takes a window to move it.
QPoint TitleOf(const QWidget& window) {
    const QRect frame = *Frame(window);
    const QPoint client = window.mapToGlobal(QPoint(0, 0));
    return {frame.center().x(), frame.top() + (client.y() - frame.top()) / 2};
}

class OwnedWindowsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(main, nullptr);
        OpenProject(OnPlotter);
        ASSERT_FALSE(Projects.empty());
        SelectFirstTag();
    }
};

// The marking editor belongs to the main window and the label preview to the editor: clicks on the
// main window's title bar and drawing area leave the main window under both.
TEST_F(OwnedWindowsScreenTest, TheLabelPreviewAndTheMarkingEditorStayAboveTheMainWindow) {
    main->findChild<QAction*>("mnuNewMarking")->trigger();
    QPointer<QWidget> editor = WaitForShown("frmMarking");
    QPointer<QWidget> preview = WaitForShown("frmLabelPreview");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(TransientFor(*editor), WindowOf(*main));
    EXPECT_EQ(TransientFor(*preview), WindowOf(*editor));

    SaveScreen("marking-editor");
    const QRect surface(main->ClientArea()->mapToGlobal(QPoint(0, 0)), main->ClientArea()->size());
    for (const QPoint at :
         {TitleOf(*main), surface.center() + QPoint(surface.width() / 4, surface.height() / 4)}) {
        ASSERT_TRUE(Click(at));
        ASSERT_TRUE(TestSupport::ScreenFacts::Settled()) << "the screen does not come to rest";
        const int mainPlace = StackingPlace(*main);
        EXPECT_GT(StackingPlace(*editor), mainPlace) << "the editor went under the main window";
        EXPECT_GT(StackingPlace(*preview), mainPlace) << "the preview went under the main window";
    }
    static_cast<QDialog*>(editor.data())->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor == nullptr || !editor->isVisible(); },
                                TestSupport::StateWithinMs));
}

// The label preview stands above the marking editor it serves on every screen of a workshop, at the
// first opening, after the operator has dragged it onto the editor and clicked the editor's grid, and
// after a click on the editor's title bar; the editor stands whole on the screen with its Apply and
// Cancel inside it.
TEST_F(OwnedWindowsScreenTest, TheLabelPreviewStaysAboveTheMarkingEditorOnEveryScreen) {
    ScreenPanel panel;
    for (const QSize& size : WorkshopScreens()) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ASSERT_TRUE(panel.Leave(size));
        SelectFirstTag();
        main->findChild<QAction*>("mnuNewMarking")->trigger();
        QPointer<QWidget> editor = WaitForShown("frmMarking");
        QPointer<QWidget> preview = WaitForShown("frmLabelPreview");
        ASSERT_TRUE(editor != nullptr && preview != nullptr);
        SettledFrame(*editor);
        // Once the window manager and the program have handled all the server had for them.
        const auto above = [&] {
            return TestSupport::ScreenFacts::Settled() && StackingPlace(*preview) > StackingPlace(*editor);
        };
        EXPECT_TRUE(above()) << "at the opening";
        EXPECT_TRUE(ScreenArea().contains(Frame(*editor).value_or(QRect())))
            << "the editor stands off the screen";
        for (const char* button : {"cmdApply", "cmdCancel"}) {
            const QWidget* control = editor->findChild<QWidget*>(button);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(ScreenArea().contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
                << button << " is off the screen";
        }
        const QWidget* grid = editor->findChild<QWidget*>("fgdPreview");
        ASSERT_NE(grid, nullptr);
        const QPoint gridMiddle = grid->mapToGlobal(grid->rect().center());
        ASSERT_TRUE(Drag(TitleOf(*preview), gridMiddle));
        SettledFrame(*preview);
        ASSERT_TRUE(Click(grid->mapToGlobal(QPoint(grid->width() - 8, grid->height() - 8))));
        EXPECT_TRUE(above()) << "after a click on the editor's grid";
        ASSERT_TRUE(Click(TitleOf(*editor) + QPoint(Frame(*editor)->width() / 3, 0)));
        EXPECT_TRUE(above()) << "after a click on the editor's title bar";
        SaveScreen("preview-above-" + std::to_string(size.width()) + "x" + std::to_string(size.height()));
        static_cast<QDialog*>(editor.data())->reject();
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor == nullptr; }, TestSupport::StateWithinMs));
    }
}

// The element designer opens whole on the screen and reopens where the operator left it, at every
// opening alike.
TEST_F(OwnedWindowsScreenTest, TheElementDesignerReopensWhereItWasLeftWholeOnTheScreen) {
    std::vector<QRect> opened;
    std::vector<QRect> left;
    for (int opening = 0; opening < 4; ++opening) {
        ASSERT_TRUE(InModalWindow("mnuElementDesignerPl", "frmElementDesigner", [&](QWidget& window) {
            opened.push_back(Frame(window).value_or(QRect()));
            if (opening == 1) {
                // The operator takes it up and to the left by its title bar.
                ASSERT_TRUE(Drag(TitleOf(window), TitleOf(window) - QPoint(160, 90)));
                SettledFrame(window);
            }
            left.push_back(Frame(window).value_or(QRect()));
            SaveScreen("element-designer-" + std::to_string(opening));
        }));
    }
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_TRUE(ScreenArea().contains(opened[i]))
            << "opening " << i << " off the screen, down to " << opened[i].bottom();
        if (i > 0) {
            EXPECT_TRUE(Within1(opened[i], left[i - 1]))
                << "opening " << i << " at " << opened[i].x() << ", " << opened[i].y() << ", left at "
                << left[i - 1].x() << ", " << left[i - 1].y();
        }
    }
    EXPECT_NE(left[1].topLeft(), opened[1].topLeft()) << "the drag moved nothing";
}

// The label preview reopens where the operator left it, and a stored place the preview does not fit
// at puts it whole on the screen.
TEST_F(OwnedWindowsScreenTest, TheLabelPreviewReopensWhereItWasLeftWholeOnTheScreen) {
    const auto open = [] {
        SelectFirstTag();
        main->findChild<QAction*>("mnuNewMarking")->trigger();
        return std::pair<QPointer<QWidget>, QPointer<QWidget>>(WaitForShown("frmMarking"),
                                                               WaitForShown("frmLabelPreview"));
    };
    const auto close = [](QPointer<QWidget> editor) {
        static_cast<QDialog*>(editor.data())->reject();
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor == nullptr; }, TestSupport::StateWithinMs));
    };
    auto [editor, preview] = open();
    ASSERT_TRUE(editor != nullptr && preview != nullptr);
    ASSERT_TRUE(Drag(TitleOf(*preview), TitleOf(*preview) + QPoint(230, 140)));
    const QRect left = SettledFrame(*preview).value_or(QRect());
    close(editor);

    std::tie(editor, preview) = open();
    ASSERT_TRUE(editor != nullptr && preview != nullptr);
    const QRect reopened = Frame(*preview).value_or(QRect());
    EXPECT_TRUE(Within1(reopened, left)) << "reopened at " << reopened.x() << ", " << reopened.y()
                                         << ", left at " << left.x() << ", " << left.y();
    close(editor);

    // Near the bottom right corner of the screen (twips, 15 a pixel).
    Settings::SaveSetting("Settings", "PreviewPos",
                          std::to_string((ScreenArea().right() - 40) * 15) + ";" +
                              std::to_string((ScreenArea().bottom() - 30) * 15));
    std::tie(editor, preview) = open();
    ASSERT_TRUE(editor != nullptr && preview != nullptr);
    EXPECT_TRUE(ScreenArea().contains(Frame(*preview).value_or(QRect())));
    SaveScreen("label-preview-corner");
    close(editor);
}

} // namespace
