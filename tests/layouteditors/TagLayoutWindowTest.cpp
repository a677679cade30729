// The layout editor's window as the operator meets it: the mouse on the canvas, the context menu, a
// designer's buttons and a short window's scroll bar.

#include "tests/layouteditors/TagLayoutWindowSupport.h"

#include "shell/Fonts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace LayoutEditors;

TEST_F(TagLayoutWindowTest, TheMouseDrawsSelectsAndDragsOnTheCanvas) {
    const auto opened = Open(60000, 20000);
    frmTagLayout& window = *opened;
    // A reference to the live layout, so the checks below see each change without fetching it
    // again.
    const LabelLayout& l = window.Rules().layout;
    // The label is 6000 units wide and shown at 0.05, so 20 pixels from its edge are 400 units and
    // the 100 pixels drawn are 2000, or 20.00 mm.
    Draw(window, {l.FrameLeft + 20, l.FrameTop + 20}, {l.FrameLeft + 120, l.FrameTop + 70});
    ASSERT_EQ(l.Markings.size(), 1u);
    EXPECT_EQ(l.Markings[0].Left, 400);
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdDeleteComponent")->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdUndo")->isEnabled()) << "the step is recorded";
    // The six coordinate boxes share one object name, and their place in this list is the box
    // number: 2 is the width, 4 the first box for an angle, hidden for a marking.
    const auto boxes = window.findChildren<QLineEdit*>("txtCoordinates");
    EXPECT_EQ(boxes[2]->text().toStdString(), "20.00");
    EXPECT_TRUE(boxes[2]->isVisible());
    EXPECT_FALSE(boxes[4]->isVisible());

    // The drag: press on it, arm, move.
    Draw(window, {l.FrameLeft + 50, l.FrameTop + 40}, {l.FrameLeft + 60, l.FrameTop + 40});
    // The 10 pixels from the press make 200 units, so 400 becomes 600. Counted from the arming
    // move, 5 pixels further on, it would be 500.
    EXPECT_EQ(l.Markings[0].Left, 600) << "after the arming move it follows the mouse from the press";

    // A right press opens the menu; Lock stops the next drag, Enlarge zooms.
    Mouse(window, QEvent::MouseButtonPress, {l.FrameLeft + 200, l.FrameTop + 40}, Qt::RightButton,
          Qt::RightButton);
    auto* menu = window.findChild<QMenu*>("mnuPopup");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(window.findChild<QAction*>("popupMeasure")->isVisible())
        << "a plotter can measure the marking";
    // The actions are triggered directly, so the test does not depend on where the menu opened.
    window.findChild<QAction*>("popupLock")->trigger();
    menu->close();
    Draw(window, {l.FrameLeft + 50, l.FrameTop + 40}, {l.FrameLeft + 70, l.FrameTop + 40});
    // Unlocked, the 20 pixels would have taken the marking to 1000.
    EXPECT_EQ(l.Markings[0].Left, 600);
    const double scale = window.Rules().view.zoom;
    window.findChild<QAction*>("popupEnlarge")->trigger();
    EXPECT_DOUBLE_EQ(window.Rules().view.zoom, scale + 0.01);
    Screenshot(window, "drawn");
}

// The bold "x" between the label's sizes is lblX alone: the separator's captions "Start X" and
// "End X" (lblX1, lblX2) show as "Start Y" and "End Y" do.
TEST_F(TagLayoutWindowTest, TheSeparatorsCaptionsOfXShowAsThoseOfY) {
    // The fonts are globals shared with other tests, so they are saved here and put back at the
    // end.
    const UserInterfaceFont regular = FontRegular9;
    const UserInterfaceFont bold = FontBold11;
    FontRegular9.font = QFont("DejaVu Sans", 9);
    FontBold11.font = QFont("DejaVu Sans", 11, QFont::Bold);
    {
        // The fonts must be set before the window is built, and the inner block destroys the
        // window before they are restored.
        const auto opened = Open(60000, 20000);
        const auto font = [&](const char* name) { return opened->findChild<QLabel*>(name)->font(); };
        EXPECT_EQ(font("lblX"), FontBold11.font);
        for (const char* caption : {"lblX1", "lblX2", "lblY1", "lblY2"})
            EXPECT_EQ(font(caption), FontRegular9.font) << caption;
    }
    FontRegular9 = regular;
    FontBold11 = bold;
}

TEST_F(TagLayoutWindowTest, TypedCoordinatesAreTakenOnTabAsOnEnter) {
    const auto opened = Open(60000, 20000);
    frmTagLayout& window = *opened;
    window.activateWindow();
    // Focus and Tab work only in the active window, so the test waits for the activation instead
    // of assuming it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const LabelLayout& l = window.Rules().layout;
    Draw(window, {l.FrameLeft + 20, l.FrameTop + 20}, {l.FrameLeft + 120, l.FrameTop + 70});
    ASSERT_EQ(l.Markings.size(), 1u);
    const auto boxes = window.findChildren<QLineEdit*>("txtCoordinates");
    boxes[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(boxes[0]->selectedText(), boxes[0]->text()) << "the box takes the focus with its text selected";

    boxes[0]->setText("abc");
    // An entry that is no number is refused on leaving the box, so Tab must not get past it.
    QTest::keyClick(boxes[0], Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(boxes[0]->hasFocus()) << "letters keep the focus";
    boxes[0]->setText("7");
    QTest::keyClick(boxes[0], Qt::Key_Tab);
    QApplication::processEvents();
    // The accepted entry is written back with two decimals. The left edge moves from 400 to 700
    // and the right one follows from 2400 to 2700, keeping the 2000 between them.
    EXPECT_EQ(boxes[0]->text().toStdString(), "7.00");
    EXPECT_EQ(l.Markings[0].Left, 700) << "Tab takes the value";
    EXPECT_EQ(l.Markings[0].Right, 2700) << "the width kept";

    boxes[0]->setFocus();
    QApplication::processEvents();
    boxes[0]->setText("9");
    // Return takes the value like Tab, so 9 becomes 900, and passes the focus to the next box.
    QTest::keyClick(boxes[0], Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(l.Markings[0].Left, 900);
    EXPECT_TRUE(boxes[1]->hasFocus()) << "the focus moves on";
}

TEST_F(TagLayoutWindowTest, ADesignerClosesUpTheButtonsAndAShortWindowScrolls) {
    // The flag is set only while the window is built and loaded. The button places checked later,
    // even after scrolling, must come from what the window took over then.
    DesignerOpen = true;
    const auto opened = Open(30000, 30000, -1);
    frmTagLayout& window = *opened;
    DesignerOpen = false;
    EXPECT_FALSE(window.findChild<QPushButton*>("cmdSaveAs")->isVisible());
    // 9225 twips are 615 pixels before the second button row is added. Outside a designer Apply
    // stands at 9450, which is 15 pixels lower.
    EXPECT_EQ(Top(window, "cmdApply"), (9225 + LayoutEditors::SecondButtonRow) / 15);
    EXPECT_EQ(Top(window, "cmdCancel"), (9750 + LayoutEditors::SecondButtonRow) / 15);
    EXPECT_TRUE(window.findChild<QRadioButton*>("optRadialMarking")->isEnabled()) << "a circle";
    Screenshot(window, "round");

    auto* scroll = window.findChild<QScrollBar*>("scbVertical");
    EXPECT_FALSE(scroll->isVisible());
    // The client area is now shorter than the design height, which brings up the scroll bar with
    // the missing pixels as its maximum.
    window.resize(window.width(), 570);
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_EQ(scroll->maximum(), (10500 + LayoutEditors::SecondButtonRow) / 15 - 570);
    const float labelTop = window.Rules().layout.FrameTop;
    // A scroll bar cuts a value to its range, so the exact 130 found below also shows that the
    // range reached that far. The controls and the label on the canvas have to move by the same
    // amount.
    scroll->setValue(130);
    EXPECT_EQ(Top(window, "fraCoordinates"), 391 - 130);
    EXPECT_EQ(Top(window, "cmdApply"), (9225 + LayoutEditors::SecondButtonRow) / 15 - 130)
        << "the designer's place scrolls too";
    EXPECT_FLOAT_EQ(window.Rules().layout.FrameTop, labelTop - 130);
    // The window cuts the 900 to its design height. With nothing left to scroll, the earlier 130
    // must be undone as well, so the frame is back at 391.
    window.resize(window.width(), 900);
    EXPECT_EQ(window.height(), (10500 + LayoutEditors::SecondButtonRow) / 15)
        << "never taller than its design height";
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_EQ(Top(window, "fraCoordinates"), 391);
}

} // namespace
