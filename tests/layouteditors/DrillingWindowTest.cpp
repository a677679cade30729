// The drillings editor's window as the operator meets it: opened with the designer's values, the
// mouse drawing a drilling, the coordinate boxes with Enter, undo and redo, the question before a
// circle with notches replaces ordinary drillings, and Apply into copies of the built data files.

#include "tests/layouteditors/DrillingTestSupport.h"
#include "tests/layouteditors/TagLayoutWindowSupport.h"
#include "tests/support/WindowApplication.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/FrameTypes.h"
#include "forms/NumberBox.h"
#include "forms/WindowPlace.h"
#include "layouteditors/frmDrillings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

// Runs the real window with simulated clicks, keys and mouse moves and reads the outcome from its
// widgets, from the rules object behind it and, for Apply, from the user database. The window is
// opened from a label record, edits its own layout, and changes record and file only when Apply
// succeeds. The window fixture builds on the rules fixture, and the Apply fixture adds temporary
// data files on top. Positions are worked out from the window's current frame and zoom, so they
// must be taken after the window is open and again after a zoom or scroll.
const std::filesystem::path BinDir = NORVANE_BIN_DIR;

// Adds opening the window and finding its widgets to the label and message set-up of the rules
// tests. The rules editor of the base fixture is still there, but these tests work on the one
// inside the window.
class DrillingWindowTest : public DrillingTest {
protected:
    // The application object comes first because Qt cannot create a widget without one. The radii
    // are in micrometres, like those of a label record.
    void SetUp() override {
        EnsureWindowApplication();
        DrillingTest::SetUp();
        LoadEnglishCaptions();
        RadiusRange = {"1000", "1500", "2000"};
    }
    // Passes the size of the first tag in micrometres, so a label without tags ends in an
    // exception from at(0). The caller owns the window, and several may be open in one test.
    std::unique_ptr<frmDrillings> Open(const LabelRecord& label, int32_t outline = 0) {
        const TagPosition& tag = label.TagPositions.at(0);
        auto window = std::make_unique<frmDrillings>(nullptr, metrics);
        window->Load({label.LabelName, label.FrameType, tag.Right - tag.Left, tag.Bottom - tag.Top,
                      label.Radius, outline});
        window->show();
        return window;
    }
    // Gives null if there is no such child of that type; the tests use the result directly, so a
    // renamed widget shows up as a crash and not as a failed check.
    template <class W = QWidget> static W* Child(QWidget& window, const char* name) {
        return window.findChild<W*>(name);
    }
    static void Click(QWidget& window, const char* name) {
        QTest::mouseClick(Child<QPushButton>(window, name), Qt::LeftButton);
    }
    // The coordinate boxes share one object name and are told apart by their Index property: 0 and
    // 1 for the centre, 2 and 3 for width and height.
    static NumberBox* Box(frmDrillings& window, int index) {
        for (NumberBox* box : window.findChildren<NumberBox*>("txtCoordinates"))
            if (box->property("Index").toInt() == index)
                return box;
        return nullptr;
    }
    void Draw(frmDrillings& window, QPointF from, QPointF to) {
        Mouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Two moves are needed, because the first one only arms a move of an existing drilling. Qt
        // names no button for a move itself and lists the held ones separately.
        Mouse(window, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Turns layout units into a window position as X and Y do for the recording host, but from the
    // window's own layout and zoom.
    QPointF At(frmDrillings& window, double u, double v) {
        const LabelLayout& l = window.Rules().layout;
        const double z = window.Rules().view.zoom;
        return {l.FrameLeft + u * z, l.FrameTop + v * z};
    }
};

// The radius of 1500 micrometres must come up as a checked box and as 1.5 in the list.
TEST_F(DrillingWindowTest, OpensWithTheDesignersValues) {
    LabelRecord& label = MakeLabel(50000, 20000);
    label.Radius = 1500;
    auto window = Open(label);
    auto* round = Child<QCheckBox>(*window, "chkRound");
    EXPECT_TRUE(round->isEnabled());
    EXPECT_TRUE(round->isChecked());
    EXPECT_EQ(Child<QComboBox>(*window, "cmbRadius")->currentText(), "1.5");
    EXPECT_FALSE(Child<QPushButton>(*window, "cmdUndo")->isEnabled()); // loading records nothing
    EXPECT_EQ(Child<QComboBox>(*window, "cmbIndents")->count(), 10);
    EXPECT_EQ(window->pos(), QPoint(67, 67)); // 1000 twips

    // Unchecked the radius is 0 and the list empty; checked again it takes the first radius.
    round->click();
    // Without rounding there is nothing to choose, so the list is emptied together with the
    // radius.
    EXPECT_EQ(window->Rules().layout.FrameRadius, 0);
    EXPECT_EQ(Child<QComboBox>(*window, "cmbRadius")->count(), 0);
    round->click();
    // The first radius of 1000 micrometres is 100 layout units; the 150 the label came with is not
    // brought back.
    EXPECT_EQ(window->Rules().layout.FrameRadius, 100);
    // The clicks on the box are edits, unlike the loading above, and so they can be undone.
    EXPECT_TRUE(Child<QPushButton>(*window, "cmdUndo")->isEnabled());

    label.Radius = 0;
    // The outline of -1 makes the label elliptic, which has no corners to round.
    auto elliptic = Open(label, -1);
    EXPECT_FALSE(Child<QCheckBox>(*elliptic, "chkRound")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(*elliptic, "chkRound")->isChecked());
}

// The drilling is drawn 1000 units wide, so the width box must show 10.00. Afterwards the drawing
// cursor is gone and the new drilling is selected.
TEST_F(DrillingWindowTest, TheMouseDrawsADrillingThatUndoAndRedoTakeBackAndForth) {
    auto window = Open(MakeLabel(50000, 20000));
    Child<QRadioButton>(*window, "optRectangular")->click();
    Draw(*window, At(*window, 500, 500), At(*window, 1500, 1200));
    // A reference, so later checks through it see the window's current layout.
    const LabelLayout& l = window->Rules().layout;
    ASSERT_EQ(l.Drillings.size(), 1u);
    EXPECT_EQ(l.Drillings[0].FrameType, FrameTypes::DrillRectangle);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Box(*window, 2)->text(), "10.00");

    // A click on the panel, left of the line, changes nothing.
    Mouse(*window, QEvent::MouseButtonPress, QPointF(50, 300), Qt::LeftButton, Qt::LeftButton);
    Mouse(*window, QEvent::MouseButtonRelease, QPointF(50, 300), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->Rules().selection.index, 0);

    // Undo brings back the empty layout, and with nothing left to delete the delete button goes
    // off as well.
    Click(*window, "cmdUndo");
    EXPECT_TRUE(window->Rules().layout.Drillings.empty());
    EXPECT_FALSE(Child<QPushButton>(*window, "cmdDeleteLayout")->isEnabled());
    Click(*window, "cmdRedo");
    EXPECT_EQ(window->Rules().layout.Drillings.size(), 1u);
}

// Zooming must widen the window with the label, and a window lower than its design must let the
// scroll bar reach what is cut off.
TEST_F(DrillingWindowTest, ZoomWidensTheWindowAndALowWindowScrollsTheColumnAndTheLabel) {
    auto window = Open(MakeLabel(50000, 20000));
    const int width = window->width();
    Click(*window, "cmdEnlarge");
    EXPECT_EQ(window->width(), width + 50); // 10 mm more at one more pixel per millimetre

    auto* bar = Child<QScrollBar>(*window, "scbVertical");
    window->resize(window->width(), 400);
    // The bar is brought up to date when the resize is handled, so the events have to run before
    // it is checked.
    QApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    // The design height in twips over 15 gives pixels; less the 400 that remain visible, this is
    // as far as the bar may go.
    EXPECT_EQ(bar->maximum(), (10800 + LayoutEditors::SecondButtonRow) / 15 - 400);
    const int frameTop = Child(*window, "fraEdit")->y();
    const float labelTop = window->Rules().layout.FrameTop;
    // The edit column is made of widgets and the label is drawn, so they move in different ways;
    // both must shift by the same 30 pixels.
    bar->setValue(30);
    EXPECT_EQ(Child(*window, "fraEdit")->y(), frameTop - 30);
    EXPECT_FLOAT_EQ(window->Rules().layout.FrameTop, labelTop - 30);

    // Higher than its design, the window is set back to it, and to 11250 twips with its frame; the
    // bar moves what the frame leaves off.
    window->resize(window->width(), 900);
    QApplication::processEvents();
    const int design = (10800 + LayoutEditors::SecondButtonRow) / 15;
    const int frame = WindowPlace::FrameRect(*window).height() - window->height();
    // Two limits apply, and the smaller one counts: the design height of the inside, and 11250 /
    // 15 = 750 pixels for the whole window less what its frame takes. The frame differs between
    // systems, so it is measured and not assumed.
    const int greatest = std::min(design, 11250 / 15 - frame);
    EXPECT_EQ(window->height(), greatest);
    EXPECT_EQ(bar->isVisible(), greatest < design);
    // Scrolled no further than the new height lets it.
    EXPECT_EQ(bar->value(), greatest < design ? design - greatest : 0);
}

// The drilling runs from 1000 to 2000 across. The same drag from its centre is done twice, once
// locked and once unlocked, so only the lock can make the difference.
TEST_F(DrillingWindowTest, TheLockOfTheContextMenuKeepsDrillingsWhereTheyAre) {
    LabelRecord& label = MakeLabel(50000, 20000);
    label.HasDrillings = FlagTrue;
    label.Drillings = {
        {tagLeft + 10000, tagTop + 5000, tagLeft + 20000, tagTop + 15000, FrameTypes::DrillHole}};
    auto window = Open(label);
    // The right button is pressed at 2500, on the label but beside the drilling.
    Mouse(*window, QEvent::MouseButtonPress, At(*window, 2500, 1000), Qt::RightButton, Qt::RightButton);
    auto* menu = Child<QMenu>(*window, "mnuPopup");
    EXPECT_TRUE(menu->isVisible());
    // Triggered directly, since the test is about what the lock does and not about clicking in the
    // menu.
    window->findChild<QAction*>("popupLock")->trigger();
    menu->close();
    Draw(*window, At(*window, 1500, 1000), At(*window, 2500, 1000));
    EXPECT_EQ(window->Rules().layout.Drillings[0].Left, 1000);
    window->findChild<QAction*>("popupLock")->trigger();
    Draw(*window, At(*window, 1500, 1000), At(*window, 2500, 1000));
    // The first half of the drag, 500 units, only arms it. The second move then brings the whole
    // 1000, and the left edge goes from 1000 to 2000.
    EXPECT_EQ(window->Rules().layout.Drillings[0].Left, 2000); // the armed move's offset comes with the next
}

// Runs the check of the notches through the real boxes: a refused size keeps the focus where it
// is, an accepted one passes it on.
TEST_F(DrillingWindowTest, EnterInTheBoxesResizesTheDrillingAndMovesTheFocusOn) {
    LabelRecord& label = MakeLabel(50000, 20000);
    label.HasDrillings = FlagTrue;
    label.Drillings = {
        {tagLeft + 10000, tagTop + 5000, tagLeft + 20000, tagTop + 15000, FrameTypes::DrillNotched},
        {tagLeft + 14000, tagTop + 5000, tagLeft + 16000, tagTop + 6000, 2}};
    auto window = Open(label);
    // The point is below the circle's centre and well away from the notch in its top edge.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, At(*window, 1500, 1200).toPoint());
    NumberBox* size = Box(*window, 2);
    ASSERT_TRUE(size->isEnabled());
    size->setFocus();
    QApplication::processEvents();
    // Selecting the text first makes the typed digits replace the shown value instead of adding to
    // it.
    size->selectAll();
    QTest::keyClicks(size, "1.5");
    QTest::keyClick(size, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(BoxTexts().back(), "cut-outs do not fit");
    // The operator stays in the box whose value was refused and can correct it there.
    EXPECT_TRUE(size->hasFocus());

    size->selectAll();
    QTest::keyClicks(size, "12");
    QTest::keyClick(size, Qt::Key_Return);
    QApplication::processEvents();
    const auto& items = window->Rules().layout.Drillings;
    // The centre is (1500, 1000) and half the new size is 600, so the left edge is 900, the right
    // one 2100 and the bottom 1600.
    EXPECT_EQ(items[0].Left, 900); // 12 mm about the same centre
    EXPECT_EQ(items[0].Right, 2100);
    EXPECT_EQ(items[0].Bottom, 1600);
    EXPECT_EQ(Box(*window, 3)->text(), "12.00");
    EXPECT_TRUE(Box(*window, 3)->hasFocus());
    QTest::keyClick(Box(*window, 3), Qt::Key_Return);
    QApplication::processEvents();
    // After the last box the focus goes round to the first.
    EXPECT_TRUE(Box(*window, 0)->hasFocus());
}

// Enter in the width box applies the typed width as one undo step (that Enter in any box or on an
// option presses no button and copies nothing, the window walk checks on every window).
TEST_F(DrillingWindowTest, EnterInTheWidthBoxAppliesTheTypedWidthAsOneUndoStep) {
    auto window = Open(MakeLabel(50000, 20000));
    window->activateWindow();
    // Keyboard focus only works reliably in an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Child<QRadioButton>(*window, "optRectangular")->click();
    Draw(*window, At(*window, 500, 500), At(*window, 1500, 1200));
    const LabelLayout& l = window->Rules().layout;
    ASSERT_EQ(l.Drillings.size(), 1u);
    NumberBox* width = Box(*window, 2);
    // The text is not selected by hand here. The width of 1200 checked below shows that typing
    // after arriving by Tab replaces the 10.00.
    width->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(width, "12");
    QTest::keyClick(width, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(l.Drillings.at(0).Right - l.Drillings.at(0).Left, 1200);
    // A single undo must return to 1000 units with the drilling still there. Had Enter recorded
    // more than the width, one undo would not be enough.
    Click(*window, "cmdUndo");
    ASSERT_EQ(l.Drillings.size(), 1u) << "one undo takes back the typed width, not a copy";
    EXPECT_EQ(l.Drillings[0].Right - l.Drillings[0].Left, 1000);
    EXPECT_TRUE(window->isVisible());
}

// Both answers to the question are tried in one window, first Cancel and then OK, on a label that
// already has a plain circular drilling.
TEST_F(DrillingWindowTest, ACircleWithNotchesAsksBeforeItReplacesTheDrillings) {
    LabelRecord& label = MakeLabel(50000, 20000);
    label.HasDrillings = FlagTrue;
    label.Drillings = {
        {tagLeft + 10000, tagTop + 5000, tagLeft + 20000, tagTop + 15000, FrameTypes::DrillHole}};
    auto window = Open(label);
    auto* withIndents = Child<QRadioButton>(*window, "optCircularWithIndents");
    // The answers are queued before the clicks, because the question is asked while the click is
    // being handled. They are used up in this order.
    dialogs->messageBox->Then(Messages::IdCancel).Then(Messages::IdOk);
    withIndents->click();
    // After Cancel the option must not stay on the kind that was refused, or the next drawing
    // would not match what the drillings allow.
    EXPECT_TRUE(Child<QRadioButton>(*window, "optCircular")->isChecked());
    EXPECT_EQ(window->Rules().layout.Drillings.size(), 1u);
    EXPECT_EQ(BoxTexts().back(), "delete all?");

    withIndents->click();
    EXPECT_TRUE(withIndents->isChecked());
    EXPECT_TRUE(window->Rules().layout.Drillings.empty());
    EXPECT_TRUE(Child<QComboBox>(*window, "cmbIndents")->isEnabled());
    // The deletion the operator agreed to cannot be undone with the button.
    EXPECT_FALSE(Child<QPushButton>(*window, "cmdUndo")->isEnabled());
}

// Works on temporary copies of the data files, so the built ones stay unchanged and each test
// starts from the same content.
class DrillingApplyTest : public DrillingWindowTest {
protected:
    void SetUp() override {
        DrillingWindowTest::SetUp();
        // Without the built files these tests are skipped and do not fail. TearDown still runs
        // after a skip, and resetting the empty pointer there does nothing.
        if (!std::filesystem::exists(BinDir / "User.mdb"))
            GTEST_SKIP() << "the data files are not built in " << BinDir;
        files = std::make_unique<TemporaryDataFiles>(
            TemporaryDataFiles::Copies{BinDir / "Norvane.mdb", BinDir / "User.mdb"});
        // The element, the label in the user file and the label record made below must agree in
        // name, size, count and radius, because Apply writes to both the file and the record.
        ASSERT_TRUE(Database::InsertUserElement("Plotter A3", "U", "FullSize", 0, false));
        LabelGroupParameter group;
        group.LabelName = "Tag\\U";
        group.LabelType = "Tag";
        group.Width = 20000;
        group.Height = 10000;
        group.HCount = 2;
        group.VCount = 1;
        group.Radius = 1000;
        ASSERT_TRUE(Database::InsertUserLabel("U", group, true));
        LabelRecord& label = MakeLabel(20000, 10000, 0, 2);
        label.Radius = 1000;
    }
    void TearDown() override {
        // The temporary files go before the base fixture is taken down, in the reverse order of
        // SetUp.
        files.reset();
        DrillingWindowTest::TearDown();
    }
    static std::string StoredType() {
        return Database::GetStringValue(conUser, "Labels", "LabelType", {"LabelName = ?", {"Tag\\U"}});
    }
    // Counts rows in the file, where a drilling is kept once and not once per tag as in the
    // record.
    static int32_t StoredDrillings() {
        return Database::GetLongValue(conUser, "Drillings", "Count(LabelName) AS n",
                                      {"LabelName = ?", {"Tag\\U"}});
    }
    std::unique_ptr<TemporaryDataFiles> files;
};

// Covers both ways: a first drilling turns the label into a container, and applying with none left
// turns it back into a tag.
TEST_F(DrillingApplyTest, ApplyStoresTheDrillingsAndMarksTheLabelAContainer) {
    auto window = Open(CurrentLabelRecord());
    Draw(*window, At(*window, 500, 300), At(*window, 900, 700));
    ASSERT_EQ(window->Rules().layout.Drillings.size(), 1u);
    Click(*window, "cmdApply");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(StoredType(), "Container");
    // One row in the file stands against two drillings in the record, as the label has two tags.
    EXPECT_EQ(StoredDrillings(), 1);
    const LabelRecord& label = CurrentLabelRecord();
    EXPECT_EQ(label.LabelType, "Container");
    ASSERT_EQ(label.Drillings.size(), 2u); // one copy per tag
    // Measured from its own tag, the second copy starts at the same 5000 micrometres as the drawn
    // left edge of 500 units.
    EXPECT_EQ(label.Drillings[1].Left - label.TagPositions[1].Left, 5000);

    // Opened from the record that was just changed, so it also shows that the stored drilling can
    // be loaded and deleted again.
    auto again = Open(CurrentLabelRecord());
    Click(*again, "cmdDeleteLayout");
    Click(*again, "cmdApply");
    EXPECT_EQ(StoredType(), "Tag");
    EXPECT_EQ(StoredDrillings(), 0);
    EXPECT_EQ(CurrentLabelRecord().LabelType, "Tag");
    EXPECT_EQ(CurrentLabelRecord().HasDrillings, FlagFalse);
}

// A centre and size typed with Tab between, the last box left by Tab or by the click on Apply, are
// taken as Enter takes them: Apply stores them in the user file. The second opening picks the
// drilling the first stored.
TEST_F(DrillingApplyTest, ACentreAndSizeTypedWithTabAreWhatApplyStores) {
    struct Case {
        const char* name;
        bool tabLast;
        // The stored edge is the centre less half the size: 6 - 3 / 2 = 4.5 mm gives 4500, and 4.5
        // - 2.5 / 2 = 3.25 mm gives 3250.
        std::array<const char*, 4> typed; // centre x, y, width, height, mm
        std::array<int32_t, 4> stored;    // left, top, width, height, micrometres
    };
    // The order of the cases matters: the first one draws a drilling, and the second opens the
    // label with that drilling on it.
    for (const Case& c :
         {Case{"Tab, Apply", true, {"6", "4.5", "3", "2.5"}, {4500, 3250, 3000, 2500}},
          Case{"the click on Apply", false, {"7", "5", "2", "1.5"}, {6000, 4250, 2000, 1500}}}) {
        SCOPED_TRACE(c.name);
        auto window = Open(CurrentLabelRecord());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << "the editor is active";
        if (window->Rules().layout.Drillings.empty()) {
            Child<QRadioButton>(*window, "optRectangular")->click();
            Draw(*window, At(*window, 500, 300), At(*window, 900, 700));
        } else {
            // The point (600, 450) is the centre the first case typed, 6 and 4.5 mm, so the click
            // picks the stored drilling.
            QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, At(*window, 600, 450).toPoint());
        }
        ASSERT_EQ(window->Rules().layout.Drillings.size(), 1u);
        QTest::mouseClick(Box(*window, 0), Qt::LeftButton);
        for (size_t box = 0; box < c.typed.size(); ++box) {
            // Typing goes to whichever widget has the focus, so the values land correctly only if
            // Tab visits the boxes in the order x, y, width, height.
            if (box > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), c.typed[box]);
        }
        // In the other case the height box is still being edited when Apply is clicked, and its
        // value must be taken before anything is stored.
        if (c.tabLast)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Click(*window, "cmdApply");
        EXPECT_FALSE(window->isVisible()) << "applied";
        const Database::Condition drilling{"LabelName = ?", {"Tag\\U"}};
        EXPECT_EQ((std::array{Database::GetLongValue(conUser, "Drillings", "[Left]", drilling),
                              Database::GetLongValue(conUser, "Drillings", "[Top]", drilling),
                              Database::GetLongValue(conUser, "Drillings", "Width", drilling),
                              Database::GetLongValue(conUser, "Drillings", "Height", drilling)}),
                  c.stored);
        // The second Apply must replace the row of the first and not add another.
        EXPECT_EQ(StoredDrillings(), 1);
    }
}

// A failure halfway through must undo what Apply had already written, in the file as well as in
// the record, and must not cost the operator the edits.
TEST_F(DrillingApplyTest, ARefusedApplyLeavesTheFileAndTheDesignLabelAsTheyWere) {
    // The trigger makes the database refuse any new drilling, while changes to the label itself
    // would still go through. That is what would leave a half-stored label behind.
    conUser.Execute("CREATE TRIGGER RefuseDrillings BEFORE INSERT ON Drillings BEGIN SELECT RAISE(ABORT, "
                    "'refused'); END");
    auto window = Open(CurrentLabelRecord());
    // Changes the label's own data too, so that a radius stored before the refusal would show in
    // the checks below.
    Child<QCheckBox>(*window, "chkRound")->click(); // the radius off
    Draw(*window, At(*window, 500, 300), At(*window, 900, 700));
    // A copy, since a reference would change together with the layout and the comparison would
    // prove nothing.
    const LabelLayout edited = window->Rules().layout;
    Click(*window, "cmdApply");
    // The window stays open with the edits in it, so the operator can try again.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Rules().layout, edited);
    EXPECT_EQ(StoredType(), "Tag");
    EXPECT_EQ(Database::GetLongValue(conUser, "Labels", "Radius", {"LabelName = ?", {"Tag\\U"}}), 1000);
    const LabelRecord& label = CurrentLabelRecord();
    EXPECT_EQ(label.Radius, 1000);
    EXPECT_EQ(label.LabelType, "Tag");
    EXPECT_TRUE(label.Drillings.empty());
}

} // namespace
