// The drawing surface's input on the window offscreen: clicks and drags on the surface, the double
// click, keys and typing, the splitter and the scroll bars.

#include "data/DataState.h"
#include "mainwindow/Explorer.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/settings/UserSettings.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/WindowApplication.h"
#include "view/Highlighting.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

namespace {

// Opens the marking editor, offers elements and recomputes the scroll bars as recorded calls; the
// editor's call tells whether the undo step for editing was recorded before it.
class EditorNeighbours : public RecordingNeighbours {
public:
    // Looks through the whole undo list for a valid step with the edit caption at the moment of
    // the call, so the recorded text proves the order. Editing with the step already there gives
    // "ShowMarkingEditor - edit after undo step"; the same call made before the step would lack
    // the ending.
    void ShowMarkingEditor(const ModelNeighbours::MarkingEditorOptions& options) override {
        const bool undoFirst = std::any_of(
            UndoRedo::projectUndo.begin(), UndoRedo::projectUndo.end(), [](const ProjectUndoStep& step) {
                return step.Valid != FlagFalse && step.CaptionKey == "mnuUndoEditMarking";
            });
        calls.push_back(std::string("ShowMarkingEditor ") + (options.AddOption ? "add" : "-") +
                        (options.EditOption ? " edit" : " -") + (undoFirst ? " after undo step" : ""));
    }
    // The default choice is returned at once, so the tests can check that an element was offered
    // without picking one.
    ModelNeighbours::ElementChoice ChooseElement(bool isNewBasePlate) override {
        calls.push_back(isNewBasePlate ? "ChooseElement new plate" : "ChooseElement");
        return {};
    }
    void RefreshScrollBars() override { calls.push_back("RefreshScrollBars"); }
};

// Each test gets a real window with quiet neighbours and sends it Qt events directly. The events
// are handled before the sending call returns, so the globals and the recorded calls can be
// checked on the next line. OpenProject gives a project with its tree, OpenElement adds the tags
// that most tests click on.
class SurfaceInputTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureWindowApplication();
        // The pointer belongs to ModelTest, so its recorder is replaced after the base set-up has
        // run. Installing the same object keeps the calls the program makes and the calls the
        // tests read in one list.
        neighbours = std::make_shared<EditorNeighbours>();
        ModelNeighbours::Install(neighbours);
        UndoRedo::InitUndo();
        // The windows are in place before the main window is constructed, so that nothing it calls
        // from then on lacks a receiver.
        InstallWindows(std::make_shared<QuietWindows>());
        window = std::make_unique<frmQuillenstrand>();
        // Notes the menu's name in place of running it; a menu run for real would wait for a
        // choice that no test makes.
        window->SetContextMenuRunner(
            [this](QMenu& menu, QPoint) { menus.push_back(menu.objectName().toStdString()); });
        // The size has to hold the points the tests click: at 10 pixels per millimetre the point
        // at 150 mm lies 1500 pixels right of the view's left edge, and the one at 50 mm lies 500
        // pixels below its top.
        window->resize(2200, 900);
        window->show();
        window->activateWindow();
        // Lets the show, activation and layout events run before the tests read focus and widget
        // positions.
        QApplication::processEvents();
        // The children are found by object name; a name that does not match gives a null pointer
        // here and fails only where a test uses it.
        tree = window->findChild<QTreeWidget*>("trvProjects");
        splitter = window->findChild<QWidget*>("picMove");
        horizontal = window->findChild<QScrollBar*>("scbHorizontal");
        vertical = window->findChild<QScrollBar*>("scbVertical");
    }
    // The window goes first, while the model it works on still stands. The globals are put back
    // because they outlive the fixture: a test may stop in the middle of a drag or with the zoom
    // tool on, and OpenElement changes DefaultZoom.
    void TearDown() override {
        window.reset();
        ZoomMode = false;
        HighlightDragActive = false;
        DefaultZoom = defaultZoom;
        HighlightAllPlates = FlagFalse;
        ModelTest::TearDown();
    }
    // The tree is built from the project before it is shown. The tests that measure the pane rely
    // on it being 100 pixels wide after this.
    void OpenProject() {
        AddProjectWithPlate("Plotter A3", 2);
        window->ProjectTree().BuildTree(false, true);
        window->SetChecked("mnuShowProjectExplorer", true);
        window->ShowExplorer(true);
    }
    // A project at 10 pixels per millimetre: segment 0 holds an element with one label of three tags,
    // 10 mm wide side by side from (11 mm, 12 mm), the middle one with text; segment 1 is free.
    void OpenElement() {
        OpenProject();
        // Zoom is in pixels per micrometre: 0.01 makes 1000 micrometres 10 pixels, the factor that
        // Pixel divides by. The plate's own zoom is set as well, since that is the one the view
        // tests read and change.
        DefaultZoom = 0.01F;
        CurrentBasePlateRecord().Zoom = DefaultZoom;
        LabelRecord label;
        label.LabelName = "L";
        label.LabelType = "Tag";
        label.HasLayout = FlagTrue;
        label.HasMarkings = FlagTrue;
        for (int t = 0; t < 3; ++t) {
            TagPosition tag;
            // The tags span 11000 to 21000, 21000 to 31000 and 31000 to 41000 and share their
            // edges, so the tests aim at points well inside a tag.
            tag.Left = 11000 + t * 10000;
            tag.Right = tag.Left + 10000;
            tag.Top = 12000;
            tag.Bottom = 22000;
            label.TagPositions.push_back(tag);
            MarkingRecord marking;
            // Marking and tag have the same index and the same rectangle, so a point inside tag 2
            // also means marking 2.
            marking.Left = tag.Left;
            marking.Right = tag.Right;
            marking.Top = tag.Top;
            marking.Bottom = tag.Bottom;
            // Filled has to agree with the text: only the middle marking has both. Tests that add
            // or remove a text change the two together.
            marking.Filled = ToFlag(t == 1);
            marking.Lines = {t == 1 ? "A1" : "", "", "", "", ""};
            label.Markings.push_back(marking);
        }
        SegmentRecord& segment = CurrentBasePlateRecord().Segments[0];
        segment.ElementName = "E";
        segment.Labels = {label};
    }
    // The client pixel of a model point (micrometres) at the zoom of OpenElement.
    QPoint Pixel(int x, int y) const { return {window->ViewLeft() + x / 100, window->ViewTop() + y / 100}; }
    // On the release the button is named as the cause but is no longer among the held buttons, as
    // Qt reports it.
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        SendToClient(QEvent::MouseButtonPress, at, button, button, modifiers);
        SendToClient(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }
    // Follows Qt's order of press, release, double click, release. The leading click is a full
    // click with its own effect on the selection, which decides what the double click finds.
    void DoubleClick(QPoint at) {
        Click(at);
        SendToClient(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, {});
        SendToClient(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, {});
    }
    // Presses the left button at from, moves to to and stops there (no release).
    void DragTo(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
        // A move names no button as its cause and carries the held one in the button set. The
        // caller sends the release when it needs one, so the state during the drag can be checked
        // first.
        SendToClient(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        SendToClient(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void SendToClient(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers) {
        // The event goes straight to the client area, whatever widget lies under that point. The
        // global position is worked out from the same point, so both coordinates agree for a
        // handler that reads either.
        QWidget* client = window->ClientArea();
        QMouseEvent event(type, QPointF(at), client->mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(client, &event);
    }
    // An empty name means that no widget has the focus, or that the one that has it carries no
    // object name.
    std::string FocusName() const {
        return QApplication::focusWidget() != nullptr
                   ? QApplication::focusWidget()->objectName().toStdString()
                   : "";
    }
    MarkingRecord& Marking(int m) {
        return CurrentBasePlateRecord().Segments[0].Labels[0].Markings[static_cast<size_t>(m)];
    }

    // Sends a mouse event of the left button at x on the splitter.
    void Mouse(QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF at(x, 10);
        QMouseEvent event(type, at, splitter->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(splitter, &event);
    }
    // Drags the splitter by dx pixels with the left button and releases it there.
    void DragSplitter(int dx) {
        Mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton);
        Mouse(QEvent::MouseMove, dx, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, dx, Qt::NoButton);
    }
    // A key pressed and released on the focus widget, with the text it types.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
        // Some widget must have the focus before this is called. It is looked up once, so the
        // release reaches the same widget even when the press moves the focus elsewhere.
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(focus, &release);
    }
    // Searches all calls since the list was last cleared, so an earlier call also counts. A test
    // that wants to show a call did not happen clears the list first.
    bool Called(const std::string& call) const {
        return std::find(neighbours->calls.begin(), neighbours->calls.end(), call) != neighbours->calls.end();
    }

    // Owns the widgets that the raw pointers below refer to; they are not valid after TearDown
    // resets it.
    std::unique_ptr<frmQuillenstrand> window;
    std::vector<std::string> menus;
    // Taken when the fixture is constructed, before SetUp and OpenElement run, so it holds the
    // value from before the test. GoogleTest constructs a new fixture for each test.
    const float defaultZoom = DefaultZoom;
    QTreeWidget* tree = nullptr;
    QWidget* splitter = nullptr;
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
};

TEST_F(SurfaceInputTest, AClickSelectsTheTagUnderThePointerAndItsSegment) {
    OpenElement();
    // 35 mm lies between 31 and 41 mm, so this is the third tag, index 2.
    Click(Pixel(35000, 15000));
    EXPECT_EQ(FocusName(), "txtDummy");
    EXPECT_EQ(CurrentSegment, 0);
    EXPECT_EQ(CurrentMarking, 2);
    EXPECT_EQ(Marking(2).Selected, FlagTrue);
    EXPECT_EQ(SelectedTagCount, 1);
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Selected, FlagTrue);
    // Ctrl adds the next one; a click without a modifier starts again.
    Click(Pixel(25000, 15000), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(SelectedTagCount, 2);
    Click(Pixel(15000, 15000));
    EXPECT_EQ(SelectedTagCount, 1);
    EXPECT_EQ(Marking(0).Selected, FlagTrue);
    EXPECT_EQ(Marking(2).Selected, FlagFalse);
    // Beside every tag the marking selection goes, the segment stays; beside every segment both go.
    Click(Pixel(80000, 50000));
    EXPECT_EQ(SelectedTagCount, 0);
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Selected, FlagTrue);
    // Only the height differs from the click before, 1 mm in place of 50, and that is enough to
    // leave the segment; -1 stands for no current segment.
    Click(Pixel(80000, 1000));
    EXPECT_EQ(CurrentSegment, -1);
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Selected, FlagFalse);
}

TEST_F(SurfaceInputTest, NoProjectOrAnOpenDesignerIgnoresThePress) {
    // No project is open yet. With the focus cleared, an empty name after the click shows that the
    // press did not even move the focus to txtDummy.
    window->findChild<QWidget*>("txtDummy")->clearFocus();
    Click(QPoint(300, 300));
    EXPECT_EQ(FocusName(), "");
    OpenElement();
    QWidget* treeWidget = window->findChild<QWidget*>("trvProjects");
    // Puts the focus on a known widget, as a press that is handled would move it to txtDummy.
    treeWidget->setFocus();
    DesignerOpen = true;
    Click(Pixel(35000, 15000));
    // Switched back before the checks, because a failed check must not leave it on for the tests
    // that follow and the TearDown of this fixture does not reset it.
    DesignerOpen = false;
    EXPECT_EQ(SelectedTagCount, 0);
    EXPECT_EQ(FocusName(), "trvProjects");
}

TEST_F(SurfaceInputTest, TheRightButtonShowsTheContextMenuUnlessTheSelectionSpansAllPlates) {
    OpenElement();
    Click(Pixel(35000, 15000), Qt::RightButton);
    EXPECT_EQ(menus, std::vector<std::string>{"mnuPopup"});
    HighlightAllPlates = FlagTrue;
    Click(Pixel(35000, 15000), Qt::RightButton);
    // The list still holds only the menu of the first click, so a count of 1 means that no further
    // menu came.
    EXPECT_EQ(menus.size(), 1U);
    HighlightAllPlates = FlagFalse;
    ZoomMode = true;
    Click(Pixel(35000, 15000), Qt::RightButton);
    EXPECT_EQ(menus.size(), 1U) << "the zoom tool zooms out instead";
}

TEST_F(SurfaceInputTest, TheZoomToolZoomsWithEveryButtonAndShowsNoMenu) {
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        float zoom; // in DefaultZoom after one coarse step from 2
    };
    const Case cases[] = {
        {Qt::LeftButton, {}, 4},
        {Qt::RightButton, {}, 1},
        {Qt::MiddleButton, {}, 1},
        {Qt::MiddleButton, Qt::ControlModifier, 1}, // not the zoom tool's switch
    };
    OpenElement();
    ZoomMode = true;
    for (const Case& c : cases) {
        // Every case starts again from 0.02 with the view at the origin, since the case before has
        // changed the zoom. A left click then gives 0.04, the other buttons 0.01.
        CurrentBasePlateRecord().Zoom = 2 * DefaultZoom;
        CurrentBasePlateRecord().ViewX = 0;
        CurrentBasePlateRecord().ViewY = 0;
        Click(Pixel(15000, 15000), c.button, c.modifiers);
        EXPECT_FLOAT_EQ(CurrentBasePlateRecord().Zoom, c.zoom * DefaultZoom)
            << c.button << " " << c.modifiers;
        EXPECT_TRUE(ZoomMode) << c.button << " " << c.modifiers;
    }
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(SelectedTagCount, 0) << "the zoom tool selects nothing";
}

TEST_F(SurfaceInputTest, ADoubleClickPlacesAnElementRemovesOneOrOpensTheEditor) {
    // A named object, so the copied databases last until the end of the test and not just for this
    // statement.
    const TemporaryDataFiles files(
        TemporaryDataFiles::Copies{std::filesystem::path(NORVANE_BIN_DIR) / "Norvane.mdb",
                                   std::filesystem::path(NORVANE_BIN_DIR) / "User.mdb"});
    // Gives the message a known text, so the box can be recognised by what it shows.
    MessageTexts.Add("msg024", "Remove the element?");
    OpenElement();
    // A free segment offers an element for it.
    DoubleClick(Pixel(150000, 15000));
    EXPECT_TRUE(Called("ChooseElement"));
    // On the element beside its tags: msg024, No keeps it, Yes removes it.
    dialogs->messageBox->Then(Messages::IdNo);
    DoubleClick(Pixel(80000, 50000));
    EXPECT_EQ(BoxTexts().back(), "Remove the element?");
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].ElementName, "E");
    // A tag with text: the editor for editing, after the undo step; an empty tag: for new texts.
    DoubleClick(Pixel(25000, 15000));
    EXPECT_TRUE(Called("ShowMarkingEditor - edit after undo step"));
    // Drops the edit step of the double click before. If it stayed in the list, the next call
    // would be recorded with the ending "after undo step" and match neither of the texts expected
    // below.
    UndoRedo::InitUndo();
    DoubleClick(Pixel(15000, 15000));
    EXPECT_TRUE(Called("ShowMarkingEditor add -") || Called("ShowMarkingEditor - -"));
    // Yes removes it (its text taken out first: the fixture's text has no font the view can draw).
    Marking(1).Filled = FlagFalse;
    Marking(1).Lines[0].clear();
    dialogs->messageBox->Then(Messages::IdYes);
    DoubleClick(Pixel(80000, 50000));
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].ElementName, "");
}

TEST_F(SurfaceInputTest, TheEditorOpensOnTheMatchingTagsAfterTheEditStepAlone) {
    OpenElement();
    Marking(2).Filled = FlagTrue;
    Marking(2).Lines[0] = "A2";
    // The tag texts need a font before they can be drawn, so one is declared found at index 0 and
    // the flags get the one entry that index needs. Both are put back right after the double
    // click, ahead of the checks.
    FontProperties.FontFound = true;
    FontProperties.FontIndex = 0;
    AscDescFlags.Resize(1);
    DoubleClick(Pixel(25000, 15000));
    FontProperties = FontPropertiesRecord();
    AscDescFlags.Resize(0);
    // The empty first tag stays out, so the count is 2 and not 3.
    EXPECT_EQ(SelectedTagCount, 2) << "the next tag with text joins";
    EXPECT_TRUE(Called("ShowMarkingEditor - edit after undo step"));
    std::vector<std::string> steps;
    // Entries that are not valid are skipped, as the list may hold unused places. The comparison
    // with a single caption then shows that selecting the matching tags recorded no step of its
    // own.
    for (const ProjectUndoStep& step : UndoRedo::projectUndo)
        if (step.Valid != FlagFalse)
            steps.push_back(step.CaptionKey);
    EXPECT_EQ(steps, std::vector<std::string>{"mnuUndoEditMarking"});
}

TEST_F(SurfaceInputTest, AModifiedClickDoesNotArmTheDoubleClick) {
    OpenElement();
    // Each leaves the tag with text the one selected, so an armed double click would open the editor.
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier}) {
        // Each pass starts with nothing selected. The Ctrl click then adds the tag itself, while
        // for Shift a plain click selects it first; both ways end with exactly one selected tag.
        Visu::ClearHighlighting(true);
        if (modifier == Qt::ShiftModifier)
            Click(Pixel(25000, 15000));
        // Leaves out whatever the plain click of the Shift pass caused, so only the modified click
        // and the double click count.
        neighbours->calls.clear();
        Click(Pixel(25000, 15000), Qt::LeftButton, modifier);
        ASSERT_EQ(SelectedTagCount, 1) << modifier;
        // Sent alone and not through DoubleClick, whose leading plain click would arm the double
        // click and hide what is tested.
        SendToClient(QEvent::MouseButtonDblClick, Pixel(25000, 15000), Qt::LeftButton, Qt::LeftButton,
                     modifier);
        EXPECT_FALSE(Called("ShowMarkingEditor - edit after undo step")) << modifier;
    }
}

TEST_F(SurfaceInputTest, ADoubleClickOnTheSelectedTagDoesNothingAsItsPressUnselectsIt) {
    OpenElement();
    Click(Pixel(25000, 15000));
    ASSERT_EQ(SelectedTagCount, 1);
    // The leading click meets the only selected tag and unselects it, so the double click has no
    // tag to edit. The segment stays selected. The second double click starts from no selection,
    // its click selects the tag again and the editor opens.
    DoubleClick(Pixel(25000, 15000));
    EXPECT_EQ(SelectedTagCount, 0);
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Selected, FlagTrue);
    EXPECT_FALSE(Called("ShowMarkingEditor - edit after undo step"));
    DoubleClick(Pixel(25000, 15000));
    EXPECT_TRUE(Called("ShowMarkingEditor - edit after undo step"));
}

TEST_F(SurfaceInputTest, ARubberBandNeedsMoreThan3PixelsNoShiftAndAltOrASelection) {
    struct Case {
        const char* name;
        QPoint move;
        Qt::KeyboardModifiers modifiers;
        bool onTag; // the press selects the tag with text, else it lands beside every tag
        bool drawn;
    };
    // The threshold is tested at its edge: 3 pixels on both axes are too few, 4 on one axis are
    // enough. The Shift case starts on a tag, so a selection is there and only Shift can be what
    // prevents the band.
    const Case cases[] = {
        {"3 pixels", {3, -3}, Qt::AltModifier, false, false},
        {"4 pixels", {4, 0}, Qt::AltModifier, false, true},
        {"Shift", {40, 40}, Qt::ShiftModifier, true, false},
        {"no Alt, no selection", {40, 40}, {}, false, false},
        {"no Alt, a selection", {40, 40}, {}, true, true},
    };
    OpenElement();
    for (const Case& c : cases) {
        // A selection left from the case before would itself allow a band without Alt and spoil
        // the case without a selection.
        Visu::ClearHighlighting(true);
        // The first point lies in the middle tag, which spans 21 to 31 mm. The second lies left of
        // and above every tag.
        const QPoint from = c.onTag ? Pixel(22000, 13000) : Pixel(5000, 5000);
        DragTo(from, from + c.move, c.modifiers);
        EXPECT_EQ(HighlightDragActive, c.drawn) << c.name;
        SendToClient(QEvent::MouseButtonRelease, from + c.move, Qt::LeftButton, Qt::NoButton, c.modifiers);
        EXPECT_FALSE(HighlightDragActive) << c.name;
    }
}

TEST_F(SurfaceInputTest, AnAltDragSelectsEveryMarkingInsideAndSwitchesTheToolbarOff) {
    const TemporaryDataFiles files(
        TemporaryDataFiles::Copies{std::filesystem::path(NORVANE_BIN_DIR) / "Norvane.mdb",
                                   std::filesystem::path(NORVANE_BIN_DIR) / "User.mdb"});
    OpenElement();
    // Selecting a tag enables the font box, so that its being disabled at the end is a change made
    // by the drag.
    Click(Pixel(35000, 15000));
    QWidget* fontBox = window->findChild<QWidget*>("cmbFontName");
    ASSERT_TRUE(fontBox->isEnabled());
    const QPoint to = Pixel(28000, 20000);
    // The band runs from 12 to 28 mm and covers the first two tags only in part, as they span 11
    // to 21 and 21 to 31 mm; that is enough to select them. The third begins at 31 mm, outside the
    // band.
    DragTo(Pixel(12000, 13000), to, Qt::AltModifier);
    EXPECT_EQ(HighlightRect.X1, 12000);
    EXPECT_EQ(HighlightRect.Y1, 13000);
    EXPECT_EQ(HighlightRect.X2, 28000);
    EXPECT_EQ(HighlightRect.Y2, 20000);
    SendToClient(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
    EXPECT_EQ(Marking(0).Selected, FlagTrue);
    EXPECT_EQ(Marking(1).Selected, FlagTrue);
    EXPECT_FALSE(fontBox->isEnabled());
}

TEST_F(SurfaceInputTest, OnAnEndlessPrinterTheRubberBandLies5MillimetresUpAndLeft) {
    OpenElement();
    // Set after the element is built and before the press, so the whole drag runs with the endless
    // printer.
    DeviceState.CurrentDeviceType = "Printer Endless";
    // Dragged up and left: the corners come ordered.
    DragTo(Pixel(28000, 20000), Pixel(12000, 13000), Qt::AltModifier);
    // Both axes are moved by 5000 micrometres after ordering: 12000 and 28000 become 7000 and
    // 23000, 13000 and 20000 become 8000 and 15000.
    EXPECT_EQ(HighlightRect.X1, 7000);
    EXPECT_EQ(HighlightRect.Y1, 8000);
    EXPECT_EQ(HighlightRect.X2, 23000);
    EXPECT_EQ(HighlightRect.Y2, 15000);
}

TEST_F(SurfaceInputTest, KeysOnTheFocusHolderTypeIntoTheClickedTagAndTabMovesOn) {
    const TemporaryDataFiles files(
        TemporaryDataFiles::Copies{std::filesystem::path(NORVANE_BIN_DIR) / "Norvane.mdb",
                                   std::filesystem::path(NORVANE_BIN_DIR) / "User.mdb"});
    OpenElement();
    Click(Pixel(15000, 15000));
    WorkingMarkingFormat = MarkingFormat();
    WorkingMarkingFormat.FontName = "ISO_3098";
    WorkingMarkingFormat.FontHeight = 10;
    WorkingMarkingFormat.FontWidth = 100;
    // Two lines are needed for Alt and Return below to have a second line to go to.
    WorkingMarkingFormat.LineCount = 2;
    ASSERT_EQ(FocusName(), "txtDummy");
    Press(Qt::Key_A, {}, "A");
    Press(Qt::Key_B, {}, "b");
    Press(Qt::Key_C, Qt::AltModifier, "c");
    Press(Qt::Key_Backspace, {}, "\b");
    // A and b give "Ab", the c with Alt adds nothing, and the backspace takes the b away. Had the
    // c been typed, "Ab" would be left.
    EXPECT_EQ(Marking(0).Lines[0], "A");
    // Alt and Return moves on to the second line of the same tag, so the next b lands in Lines[1].
    Press(Qt::Key_Return, Qt::AltModifier, "\r");
    Press(Qt::Key_B, {}, "b");
    EXPECT_EQ(Marking(0).Lines[1], "b");
    // Tab stays a key of the surface: the next tag, the focus kept.
    Press(Qt::Key_Tab, {}, "\t");
    EXPECT_EQ(CurrentMarking, 1);
    EXPECT_EQ(Marking(1).Selected, FlagTrue);
    EXPECT_EQ(FocusName(), "txtDummy");
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CurrentMarking, 0);
    // The keypad's + zooms only with the zoom tool.
    const float zoom = CurrentBasePlateRecord().Zoom;
    Press(Qt::Key_Plus, Qt::KeypadModifier, "+");
    EXPECT_EQ(CurrentBasePlateRecord().Zoom, zoom);
    // Coming back to the tag by Backtab starts on its first line again, so the character is added
    // to the "A" there and not to the "b" of the second line.
    EXPECT_EQ(Marking(0).Lines[0], "A+") << "it types its character instead";
}

TEST_F(SurfaceInputTest, TheSplitterWidensTheTreeAndItsReleaseLaysTheDrawingOut) {
    OpenProject();
    // A view moved off the origin, so that the 0 expected after the release shows that the drawing
    // was laid out anew.
    CurrentBasePlateRecord().ViewX = -5000;
    ASSERT_EQ(tree->width(), 100);
    DragSplitter(120);
    // 100 pixels plus the drag of 120. The splitter follows the tree's edge, and the scroll bar
    // and the drawing begin right of the splitter.
    EXPECT_EQ(tree->width(), 220);
    EXPECT_EQ(splitter->x(), 220);
    EXPECT_EQ(horizontal->x(), 220 + splitter->width());
    EXPECT_EQ(horizontal->x() + horizontal->width(), vertical->x());
    EXPECT_EQ(window->ViewLeft(), 220 + splitter->width());
    // The width is stored as text under the key from which the next test also reads.
    EXPECT_EQ(Settings::Current().Read("Settings", "ProjectExplorer"), "220");
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, 0);
    EXPECT_TRUE(Called("RefreshView"));
    EXPECT_TRUE(Called("RefreshScrollBars"));
    // Far beyond the middle it stops at half the client width.
    DragSplitter(2000);
    EXPECT_EQ(tree->width(), window->ClientArea()->width() / 2);
}

TEST_F(SurfaceInputTest, ACollapsedTreeStoresNothingAndNoProjectTouchesNoBasePlate) {
    // The tree is shown without OpenProject, so there is no base plate and the release must do
    // without one.
    window->SetChecked("mnuShowProjectExplorer", true);
    window->ShowExplorer(true);
    Settings::Current().Write("Settings", "ProjectExplorer", "150");
    // Further left than the tree is wide; the width stops at 0 and does not become negative. The
    // stored 150 stays, and the drawing starts right behind the splitter.
    DragSplitter(-400);
    EXPECT_EQ(tree->width(), 0);
    EXPECT_EQ(window->ViewLeft(), splitter->width());
    EXPECT_EQ(Settings::Current().Read("Settings", "ProjectExplorer"), "150");
}

TEST_F(SurfaceInputTest, AScrollBarScrollsOnlyOutsideTheWheelsQuietTime) {
    OpenProject();
    // RefreshScrollBars is only recorded in these tests, so the ranges are set by hand; Qt cuts a
    // value above the maximum down to it.
    horizontal->setMaximum(20);
    vertical->setMaximum(20);
    // While this is on, a new value moves the bar but not the view, so ViewX stays 0 at value 3.
    window->MouseWheelTurned(true);
    horizontal->setValue(3);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, 0);
    window->MouseWheelTurned(false);
    vertical->setValue(2);
    // One step of a bar is 2500 micrometres and moves the view the other way: value 2 gives -5000,
    // value 4 gives -10000.
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, -5000);
    horizontal->setValue(4);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, -10000);
    // Back from a value the wheel set quietly to the one the view shows: no scroll, no redraw.
    window->MouseWheelTurned(true);
    // This step away is needed because Qt reports a value only when it differs from the last.
    // Setting 4 while the bar stood at 4 would signal nothing and so test nothing.
    horizontal->setValue(5);
    window->MouseWheelTurned(false);
    neighbours->calls.clear();
    horizontal->setValue(4);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, -10000);
    EXPECT_FALSE(Called("RefreshView"));
}

TEST_F(SurfaceInputTest, TheTreeShortensNoNodeTextAndScrollsAcrossInstead) {
    OpenProject();
    CurrentBasePlateRecord().Caption = "Base plate with a long name for a narrow pane";
    // Built a second time because the caption changed after OpenProject had filled the tree.
    window->ProjectTree().BuildTree(false, true);
    // The plate sits two levels below the top item, and Qt gives an item inside a collapsed branch
    // no usable rectangle.
    tree->expandAll();
    QApplication::processEvents();
    ASSERT_EQ(tree->width(), 100);
    const QTreeWidgetItem* plate = tree->topLevelItem(0)->child(0)->child(0);
    ASSERT_NE(plate, nullptr);
    const int textWidth = QFontMetrics(plate->font(0)).horizontalAdvance(plate->text(0));
    // An item rectangle at least as wide as the text in the item's own font leaves no reason to
    // shorten it. Since the pane is only 100 pixels wide, the rest must be reachable through a
    // scroll range above 0.
    EXPECT_GE(tree->visualItemRect(plate).width(), textWidth);
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
}

} // namespace
