// The format toolbar's edits on the selected markings, measured by the scripted plotter library (a
// character is 1 mm at height 10 and width 100): undo steps, msg144 over every base plate, the
// ranges walked, and the format buttons.

#include "data/DataState.h"
#include "mainwindow/FormatToolbar.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/mainwindow/MarkingSelection.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/support/WindowApplication.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace {

// Drives the format toolbar of a real main window and checks what its edits do to the markings,
// the working formats and the undo store. The fixture selects tags 0 and 1 in both segments of
// plate 0 and sets a working format; a test then changes that format or a control, calls the
// toolbar and compares the markings. An edit starts from globals such as SelectedTagCount,
// SelectionLast, HighlightAllPlates and WorkingMarkingFormat, so these must be right before the
// call. Later fixtures add font flags, data files and a catalogue label on top.
class FormatEditsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Qt needs its application object before the first widget, and the window below is one.
        EnsureWindowApplication();
        ScriptedPlot::Reset();
        MessageTexts.Add("msg144", "Change * tags?");
        Captions.Add("mnuUndoEditParameter", "parameters");
        InstallWindows(std::make_shared<QuietWindows>());
        window = std::make_unique<frmQuillenstrand>();
        bar = &window->FormatBar();
        // Plates 0 and 1 are of the selection's kind, plate 2 is not; one label of three tags
        // 3 mm wide in each of two segments.
        ProjectRecord& project = AddProjectWithPlate("Plotter A3", 2);
        LabelRecord label;
        label.LabelName = "L";
        label.LabelType = "Tag";
        label.HasMarkings = FlagTrue;
        // Lengths are in thousandths of a millimetre: the tags begin at 0, 3000 and 6000 and touch
        // each other.
        for (int t = 0; t < 3; ++t) {
            MarkingRecord marking;
            marking.Left = t * 3000;
            marking.Right = marking.Left + 3000;
            marking.Bottom = 9000;
            marking.Filled = FlagTrue;
            marking.Selected = FlagTrue;
            marking.Lines = {"ab", "abcdef", "", "", ""};
            label.Markings.push_back(marking);
        }
        for (SegmentRecord& segment : project.BasePlates[0].Segments) {
            segment.ElementName = "E";
            segment.Selected = FlagTrue;
            segment.Labels = {label};
        }
        // Plates 1 and 2 are copies of plate 0, so this has to come after its segments are filled.
        // The copies carry the selection marks too.
        project.BasePlates.resize(3, project.BasePlates[0]);
        project.BasePlates[2].BasePlateName = "Other";
        project.LastBasePlate = 2;
        DeviceState.CurrentDeviceType = "Plotter A3";
        // Selects tags 0 to 1, which leaves tag 2 beyond SelectionLast although its own Selected
        // flag is set. Two tags in two segments give the count of 4.
        SelectLabelMarkings("L", 0, 1);
        SelectedTagCount = 4;
        bar->currentMarkingWidth = 3000;
        bar->currentMarkingHeight = 9000;
        WorkingMarkingFormat = MarkingFormat();
        WorkingMarkingFormat.FontName = "ISO_3098";
        WorkingMarkingFormat.FontHeight = 10;
        WorkingMarkingFormat.FontWidth = 100;
        WorkingMarkingFormat.LineCount = 1;
        // Comes last, so that the tests count only the steps made by their own edits.
        UndoRedo::InitUndo();
    }
    void TearDown() override {
        // The window goes first, while the globals it works on are still in place; bar points into
        // it and is not valid afterwards.
        window.reset();
        HighlightAllPlates = FlagFalse;
        ModelTest::TearDown();
    }
    MarkingRecord& Marking(int b, int s, int m) {
        return CurrentProjectRecord()
            .BasePlates[static_cast<size_t>(b)]
            .Segments[static_cast<size_t>(s)]
            .Labels[0]
            .Markings[static_cast<size_t>(m)];
    }
    // The project without its selection marks, which the undo ring does not keep.
    static ProjectRecord Unselected(ProjectRecord project) {
        // The project came in by value, so clearing the marks leaves the caller's record alone.
        for (BasePlateRecord& plate : project.BasePlates)
            for (SegmentRecord& segment : plate.Segments) {
                segment.Selected = FlagFalse;
                for (LabelRecord& label : segment.Labels)
                    for (MarkingRecord& marking : label.Markings)
                        marking.Selected = FlagFalse;
            }
        // Modified is cleared as well, since an edit that was undone may differ from the start in
        // this flag.
        project.Modified = FlagFalse;
        return project;
    }
    static int UndoSteps() {
        return static_cast<int>(
            std::count_if(UndoRedo::projectUndo.begin(), UndoRedo::projectUndo.end(),
                          [](const ProjectUndoStep& step) { return step.Valid != FlagFalse; }));
    }

    std::unique_ptr<frmQuillenstrand> window;
    MainWindow::FormatToolbar* bar = nullptr;
};

TEST_F(FormatEditsTest, OneTagChangesWithoutAnUndoStep) {
    SelectedTagCount = 1;
    // An unfilled tag is passed over: neither its format nor the project's Modified flag changes.
    Marking(0, 0, 0).Filled = FlagFalse;
    const MarkingRecord before = Marking(0, 0, 0);
    bar->ApplyFormat();
    EXPECT_EQ(Marking(0, 0, 0), before);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse);

    Marking(0, 0, 0).Filled = FlagTrue;
    bar->ApplyFormat();
    EXPECT_EQ(Marking(0, 0, 0).Format, WorkingMarkingFormat);
    EXPECT_EQ(bar->displayedFormat, WorkingMarkingFormat);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(Marking(0, 0, 0).Matching, FlagTrue) << "line 1 is beyond the line count";
    // With two lines in use, the 6 mm line is measured as well, and the same tag stops fitting.
    WorkingMarkingFormat.LineCount = 2;
    bar->ApplyFormat();
    EXPECT_EQ(Marking(0, 0, 0).Matching, FlagFalse) << "6 mm in a 3 mm tag";
}

TEST_F(FormatEditsTest, SeveralTagsMakeOneStepOnThePlatesOfTheirKind) {
    const ProjectRecord before = CurrentProjectRecord();
    // With this flag the edit also reaches the other plates with the current BasePlateName, and it
    // is confirmed first.
    HighlightAllPlates = FlagTrue;
    dialogs->messageBox->Then(Messages::IdOk);
    bar->ApplyFormat();
    // The number is SelectedTagCount, which covers the current plate, although the tags of plate 1
    // change as well.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Change 4 tags?"}));
    EXPECT_EQ(UndoSteps(), 1);
    for (int b : {0, 1})
        for (int s : {0, 1}) {
            EXPECT_EQ(Marking(b, s, 1).Format, WorkingMarkingFormat) << b << s;
            EXPECT_NE(Marking(b, s, 2).Format, WorkingMarkingFormat) << "beyond SelectionLast";
        }
    EXPECT_NE(Marking(2, 0, 0).Format, WorkingMarkingFormat) << "another BasePlateName";
    // A single undo has to bring back the tags of both plates.
    UndoRedo::Undo();
    EXPECT_EQ(Unselected(CurrentProjectRecord()), Unselected(before));
}

TEST_F(FormatEditsTest, CancelAtTheQuestionRestoresTheProject) {
    const ProjectRecord before = CurrentProjectRecord();
    HighlightAllPlates = FlagTrue;
    dialogs->messageBox->Then(Messages::IdCancel);
    {
        // Two applies in one action: one question at its end, both steps taken back.
        const MainWindow::FormatToolbar::Action action(*bar);
        bar->ApplyFormat();
        // A different format, so that the second apply is a change of its own and leaves a second
        // step to take back.
        WorkingMarkingFormat.Bold = 700;
        bar->ApplyFormat();
        // The question waits for the Action to be destroyed, which is why it lives in a block of
        // its own.
        EXPECT_TRUE(BoxTexts().empty());
    }
    EXPECT_EQ(BoxTexts().size(), 1U);
    EXPECT_EQ(Unselected(CurrentProjectRecord()), Unselected(before));
    // The cancelled steps are removed as well, so a later undo cannot land on them.
    EXPECT_EQ(UndoSteps(), 0);
}

// Tag 2 lies beyond SelectionLast, yet it changes here: on a strip the edit runs on to the last
// tag. HighlightAllPlates is off, so plate 1 is left alone.
TEST_F(FormatEditsTest, AStripChangesToItsEnd) {
    for (SegmentRecord& segment : CurrentBasePlateRecord().Segments)
        segment.Labels[0].LabelType = "Strip";
    bar->ApplyFormat();
    EXPECT_EQ(Marking(0, 0, 2).Format, WorkingMarkingFormat);
    EXPECT_NE(Marking(1, 0, 0).Format, WorkingMarkingFormat) << "only the current plate";
}

TEST_F(FormatEditsTest, TheButtons) {
    SelectedTagCount = 1;
    QAction* bold = bar->Button("btnBold");
    // Triggering a disabled QAction does nothing.
    bold->setEnabled(true);
    bold->trigger();
    EXPECT_EQ(WorkingMarkingFormat.Bold, 700);
    bold->trigger();
    EXPECT_EQ(WorkingMarkingFormat.Bold, 400);
    bar->ButtonClick("btnItalic");
    EXPECT_EQ(WorkingMarkingFormat.Italic, 0);

    struct Turn {
        const char* key;
        int32_t margin;
        int32_t rotation;
    };
    // Rotations are in tenths of a degree. Turning by half a turn, from 0 to 1800 and back, keeps
    // the margin of 2000; the quarter turn to 900 sets it to 0.
    WorkingMarkingFormat.Margin = 2000;
    for (const Turn& turn :
         {Turn{"btnAngle180", 2000, 1800}, Turn{"btnAngle000", 2000, 0}, Turn{"btnAngle090", 0, 900}}) {
        bar->ButtonClick(turn.key);
        EXPECT_EQ(WorkingMarkingFormat.Margin, turn.margin) << turn.key;
        EXPECT_EQ(WorkingMarkingFormat.Rotation, turn.rotation) << turn.key;
    }
    // Margin and angle are set up again because the quarter turn changed both.
    WorkingMarkingFormat.Margin = 2000;
    WorkingMarkingFormat.Rotation = 0;
    bar->ButtonClick("btnAngle000");
    EXPECT_EQ(WorkingMarkingFormat.Margin, 0) << "the angle already set";

    // Centred text takes no margin, so the value is dropped and the box is emptied and locked.
    // Aligning right unlocks the box.
    WorkingMarkingFormat.Margin = 1500;
    bar->ButtonClick("btnAlignCenter");
    EXPECT_EQ(WorkingMarkingFormat.Margin, 0);
    EXPECT_EQ(WorkingMarkingFormat.Alignment, 6);
    EXPECT_FALSE(bar->Margin()->isEnabled());
    EXPECT_TRUE(bar->Margin()->text().isEmpty());
    bar->ButtonClick("btnAlignRight");
    EXPECT_EQ(WorkingMarkingFormat.Alignment, 2);
    EXPECT_TRUE(bar->Margin()->isEnabled());

    // The direction of writing belongs to the radial format, not to the format the other buttons
    // edit.
    bar->ButtonClick("btnAnticlockwise");
    EXPECT_EQ(WorkingRadialMarkingFormat.Direction, 1);
    bar->ButtonClick("btnClockwise");
    EXPECT_EQ(WorkingRadialMarkingFormat.Direction, 0);
}

TEST_F(FormatEditsTest, TheColourDialogStartsFromTheLastColour) {
    SelectedTagCount = 2;
    Others.Add("cdgColor", "Colour");
    dialogs->colorDialog->Then(0x0000FF);
    bar->ButtonClick("btnColors");
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 0x0000FF);
    EXPECT_EQ(UndoSteps(), 1);
    // An empty answer stands for a cancelled dialog.
    dialogs->colorDialog->Then(std::nullopt);
    // The working pen now differs from the colour picked before. This lets the check on the second
    // request tell the two apart: the dialog opens with the last pick, 0x0000FF, and not with 5.
    WorkingMarkingFormat.PlotterPen = 5;
    bar->ButtonClick("btnColors");
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 5);
    EXPECT_EQ(UndoSteps(), 1) << "cancelled: nothing recorded";
    ASSERT_EQ(dialogs->colorDialog->Asked().size(), 2U);
    EXPECT_EQ(dialogs->colorDialog->Asked()[1].initial, 0x0000FFU);
    EXPECT_EQ(dialogs->colorDialog->Asked()[0].title, "Colour");
}

} // namespace

namespace {

// Sets up a font in which g is flagged in AscDescFlags, and texts made of unflagged characters.
// The check therefore passes until a test puts a g where it is examined.
class CapitalHeightTest : public FormatEditsTest {
protected:
    void SetUp() override {
        FormatEditsTest::SetUp();
        // One font row is enough, since FontIndex is 0; the flag is stored by font index and
        // character.
        AscDescFlags.Resize(1);
        AscDescFlags.Set(0, 'g', true);
        FontProperties.FontFound = true;
        FontProperties.FontIndex = 0;
        for (int b : {0, 1})
            for (int s : {0, 1})
                for (int m : {0, 1, 2})
                    Marking(b, s, m).Lines = {"AB12", "", "", "", ""};
        Highlighting::AnchorSegment = 0;
        Highlighting::AnchorLabel = 0;
        Highlighting::AnchorMarking = 0;
    }
    void TearDown() override {
        // The font properties and flags are globals that outlive the window, so they are put back
        // here.
        FontProperties = FontPropertiesRecord();
        AscDescFlags.Resize(0);
        FormatEditsTest::TearDown();
    }
};

TEST_F(CapitalHeightTest, OnlySelectedFilledLinesUpToTheLineCountAreExamined) {
    EXPECT_TRUE(bar->ValidateVersalHeights());
    EXPECT_EQ(UndoSteps(), 1) << "several tags record a step even for True";
    // The last tag inside the selection, in the second segment, so the walk has to reach the end
    // to find it.
    Marking(0, 1, 1).Lines[0] = "Ag";
    EXPECT_FALSE(bar->ValidateVersalHeights());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is normal again";
    // From here on, the tag with the g is put out of reach by one condition at a time, and that
    // condition is restored before the next. Each pass therefore has a single cause.
    Marking(0, 1, 1).Selected = FlagFalse;
    EXPECT_TRUE(bar->ValidateVersalHeights());
    Marking(0, 1, 1).Selected = FlagTrue;
    Marking(0, 1, 1).Filled = FlagFalse;
    EXPECT_TRUE(bar->ValidateVersalHeights());
    Marking(0, 1, 1).Filled = FlagTrue;
    Marking(0, 1, 1).Lines = {"AB", "g", "", "", ""};
    EXPECT_TRUE(bar->ValidateVersalHeights()) << "line 1 is beyond the line count";
    Marking(0, 0, 2).Lines[0] = "g";
    EXPECT_TRUE(bar->ValidateVersalHeights()) << "beyond SelectionLast";
    // Tag 2 still holds its g and was ignored a moment ago; as part of a strip it is examined.
    CurrentBasePlateRecord().Segments[0].Labels[0].LabelType = "Strip";
    EXPECT_FALSE(bar->ValidateVersalHeights()) << "a strip to its end";
}

TEST_F(CapitalHeightTest, OneTagRecordsNothingAndOddBytesFlagNothing) {
    SelectedTagCount = 1;
    // The B is a separate literal because a hex escape takes every hex digit that follows, so it
    // would be read as part of the escape. The byte 0xff is negative where char is signed, and
    // must not be used as an index below the flags.
    Marking(0, 0, 0).Lines[0] = std::string("A\x01\xff") + "B";
    EXPECT_TRUE(bar->ValidateVersalHeights());
    EXPECT_EQ(UndoSteps(), 0);
    // An index of -1 has no row in the flags, so even a g passes. The same text fails once the
    // index is 0 again.
    FontProperties.FontIndex = -1;
    Marking(0, 0, 0).Lines[0] = "g";
    EXPECT_TRUE(bar->ValidateVersalHeights()) << "an unknown font";
    FontProperties.FontIndex = 0;
    EXPECT_FALSE(bar->ValidateVersalHeights());
    FontProperties.FontFound = false;
    EXPECT_TRUE(bar->ValidateVersalHeights());
}

} // namespace

namespace {

TEST_F(FormatEditsTest, TheMarginBoxTakesOnlyMarginsThatFit) {
    SelectedTagCount = 1;
    QLineEdit& margin = *bar->Margin();
    struct Case {
        const char* entry;
        bool accepted;
        int32_t stored;
    };
    // The marking is 3 mm wide: half of it is refused.
    for (const Case& c : {Case{"1.5", false, 0}, Case{"1.45", false, 0}, Case{"1.4", true, 1400},
                          Case{"-0.1", false, 1400}, Case{"abc", false, 1400}}) {
        // The entries build on one another: a refused one leaves the stored margin alone, so it is
        // 0 before 1.4 is accepted and 1400 from then on. Half of 3000 is 1500, so 1.5 is refused.
        // So is 1.45, because entries are rounded to one decimal before they are compared.
        margin.setText(c.entry);
        EXPECT_EQ(bar->MarginEntered(), c.accepted) << c.entry;
        EXPECT_EQ(WorkingMarkingFormat.Margin, c.stored) << c.entry;
    }
    // On a 30 mm marking half the width is 15 mm, so 2.25 is far from the limit and shows only the
    // rounding, up to 2.3 and 2300.
    bar->currentMarkingWidth = 30000;
    margin.setText("2.25");
    EXPECT_TRUE(bar->MarginEntered());
    EXPECT_EQ(WorkingMarkingFormat.Margin, 2300);
    EXPECT_EQ(margin.text(), "2.3");
    EXPECT_EQ(Marking(0, 0, 0).Format.Margin, 2300) << "applied";

    // In radial mode the entry goes to the radial format, and the width of the marking no longer
    // limits it. A negative margin is still refused.
    RadialMarkingMode = FlagTrue;
    SelectedTagCount = 2;
    margin.setText("500");
    EXPECT_TRUE(bar->MarginEntered()) << "no upper bound";
    EXPECT_EQ(WorkingRadialMarkingFormat.Margin, 500000);
    margin.setText("-1");
    EXPECT_FALSE(bar->MarginEntered());
}

// A question box that takes the keyboard focus while it asks, as a real one does, and then answers
// from the script.
class FocusTakingBox : public Dialogs::MessageBoxService {
public:
    FocusTakingBox(QWidget& taker, std::shared_ptr<Dialogs::ScriptedMessageBox> answers)
        : taker_(taker), answers_(std::move(answers)) {}
    int32_t Show(const Dialogs::MessageBoxRequest& request) override {
        // The focus moves before the answer is given, so the box being edited loses it while its
        // own Enter is still being handled.
        taker_.setFocus(Qt::OtherFocusReason);
        return answers_->Show(request);
    }

private:
    QWidget& taker_;
    // Shared with the test, which counts the questions afterwards.
    std::shared_ptr<Dialogs::ScriptedMessageBox> answers_;
};

// Enter in a box runs its entry once: the focus that goes to txtDummy at its end, or to the question
// box while it asks, is not leaving the box.
TEST_F(FormatEditsTest, EnterInTheMarginBoxAppliesOnce) {
    window->show();
    window->activateWindow();
    // Keyboard focus reaches a widget only in an active window, so the test stops here if the
    // window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit& margin = *bar->Margin();
    // A disabled box cannot take the focus.
    bar->EnableMarginBox(true);
    margin.setFocus();
    margin.setText("1.0");
    QTest::keyClick(&margin, Qt::Key_Return);
    EXPECT_EQ(Marking(0, 0, 0).Format.Margin, 1000);
    // Four tags are selected, so each run of the entry would record a step; a second run on losing
    // the focus would make two.
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_FALSE(margin.hasFocus());
}

TEST_F(FormatEditsTest, EnterOnASmallerTagCountAsksOnceAndKeepsTheMarkings) {
    MessageTexts.Add("msg137", "Remove tags?");
    Captions.Add("mnuUndoAlterEndlessCount", "count");
    ProjectRecord& project = CurrentProjectRecord();
    // The project and the device state must name the same type, or the toolbar would work for a
    // plotter on an endless printer strip.
    project.DeviceType = DeviceState.CurrentDeviceType = "Printer Endless";
    project.BasePlates.resize(1);
    project.LastBasePlate = 0;
    CurrentBasePlate = 0;
    LabelRecord label;
    label.LabelType = "Endless";
    label.VCount = 1;
    label.HCount = 1;
    label.HPitch = 10000;
    label.HasMarkings = FlagTrue;
    for (int t = 0; t < 6; ++t) {
        // Tag positions and markings run in parallel: tag 2 goes from 20000 to 29000 in both,
        // which leaves a gap of 1000 before the next at the pitch of 10000.
        label.TagPositions.push_back({FlagFalse, FlagTrue, t * 10000, 0, t * 10000 + 9000, 9000});
        MarkingRecord marking;
        marking.Left = t * 10000;
        marking.Right = marking.Left + 9000;
        marking.Bottom = 9000;
        marking.Lines[0] = "T" + std::to_string(t);
        label.Markings.push_back(marking);
    }
    project.BasePlates[0].Segments.resize(1);
    project.BasePlates[0].Segments[0].ElementName = "E";
    project.BasePlates[0].Segments[0].Labels = {label};
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = -1;
    CurrentTag = -1;
    // Started afresh, because the project was rebuilt after the fixture's own call.
    UndoRedo::InitUndo();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QComboBox& count = *bar->Box("cmbNoOfTags");
    count.setEnabled(true);
    count.setFocus();
    auto answers = std::make_shared<Dialogs::ScriptedMessageBox>();
    // Two answers are ready although one question is expected, so a repeated question shows up as
    // a count of 2.
    answers->Then(Messages::IdYes).Then(Messages::IdYes);
    // The box that takes the focus replaces only the message box; the other services stay those of
    // the fixture.
    Dialogs::Install({std::make_shared<FocusTakingBox>(*window->findChild<QWidget*>("txtDummy"), answers),
                      dialogs->fileDialog, dialogs->colorDialog, dialogs->printerDialog});
    count.setEditText("3");
    QTest::keyClick(count.lineEdit(), Qt::Key_Return);
    // Put back at once, because the replacement refers to a widget of this window.
    Dialogs::Install(
        {dialogs->messageBox, dialogs->fileDialog, dialogs->colorDialog, dialogs->printerDialog});
    EXPECT_EQ(answers->Asked().size(), 1U);
    const LabelRecord& strip = CurrentBasePlateRecord().Segments[0].Labels[0];
    // Going from six tags to three drops T3 to T5 from the end, and the remaining markings keep
    // their texts.
    ASSERT_EQ(strip.Markings.size(), 3U);
    EXPECT_EQ(strip.Markings[2].Lines[0], "T2");
    EXPECT_EQ(UndoSteps(), 1);
}

// The built data files for the font limits, and a font whose capitals are 0.7 of its height.
class FormatBoxesTest : public FormatEditsTest {
protected:
    void SetUp() override {
        FormatEditsTest::SetUp();
        // The tests work on copies of the data files, so a default saved by one of them does not
        // reach the built files.
        files = std::make_unique<TemporaryDataFiles>(
            TemporaryDataFiles::Copies{bin / "Norvane.mdb", bin / "User.mdb"});
        FontProperties.CapitalHeight = 0.7;
        FontProperties.FontHeightFactor = 1.0;
        FontProperties.FontWidth = 80;
        // Heights are in tenths of a millimetre, so 25 is shown as 2.5 in the box.
        FontHeightList = {"15", "20", "25", "30", "35"};
    }
    void TearDown() override {
        FontProperties = FontPropertiesRecord();
        AscDescFlags.Resize(0);
        // Released before the base fixture takes down what it set up itself.
        files.reset();
        FormatEditsTest::TearDown();
    }
    const std::filesystem::path bin = NORVANE_BIN_DIR;
    std::unique_ptr<TemporaryDataFiles> files;
};

TEST_F(FormatBoxesTest, FewerLinesEmptyTheCurrentMarkingOnly) {
    // Handlers such as LineClick look at this switch, so it is turned on before they are called.
    bar->eventsEnabled = true;
    Marking(0, 0, 0).Lines = {"a", "b", "c", "", ""};
    Marking(0, 0, 1).Lines = {"a", "b", "c", "", ""};
    QComboBox& lines = *bar->Box("cmbLine");
    lines.addItems({"1", "2", "3"});
    lines.setCurrentIndex(0);
    bar->LineClick();
    EXPECT_EQ(WorkingMarkingFormat.LineCount, 1);
    // With a line count of 1, the lines behind the first are emptied in the current marking. The
    // tag next to it is selected too, but keeps its hidden lines.
    EXPECT_EQ(Marking(0, 0, 0).Lines, (MarkingLines{"a", "", "", "", ""}));
    EXPECT_EQ(Marking(0, 0, 1).Lines[2], "c");
}

// A height typed into the box and Enter is taken as a pick from the list; a text that is no height
// shows the working height again.
TEST_F(FormatBoxesTest, AHeightTypedIntoTheBoxAndEnterApplies) {
    bar->eventsEnabled = true;
    // A limit of 40 lies above every height typed here, so nothing is refused for its size.
    bar->fontLimits = {40, 40, 40, 40};
    WorkingMarkingFormat.FontHeight = 25;
    QComboBox& height = *bar->Box("cmbFontHeight");
    height.setEnabled(true);
    height.addItems({"2.5", "3.0", "3.5"});
    height.setCurrentIndex(0);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    height.setFocus();
    for (const auto& [typed, stored, shown] :
         {std::tuple{"3.2", 32, "3.2"}, std::tuple{"abc", 32, "3.2"}, std::tuple{"-1", 32, "3.2"}}) {
        // Selecting the old text first makes the typed keys replace it instead of adding to it.
        height.lineEdit()->selectAll();
        QTest::keyClicks(height.lineEdit(), typed);
        QTest::keyClick(height.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(WorkingMarkingFormat.FontHeight, stored) << typed;
        EXPECT_EQ(height.currentText().toStdString(), shown) << typed;
    }
}

TEST_F(FormatBoxesTest, AFontHeightAboveTheLimit) {
    Captions.Add("lblMillimeter", "mm");
    MessageTexts.Add("msg078", "at most *");
    MessageTexts.Add("msg068", "* too large");
    bar->eventsEnabled = true;
    // The 30 is what counts below: 3.0 is just allowed, while 3.5 is refused if the text is
    // underlined or holds a flagged character.
    bar->fontLimits = {40, 30, 40, 30};
    WorkingMarkingFormat.FontHeight = 25;
    QComboBox& height = *bar->Box("cmbFontHeight");
    height.addItems({"2.5", "3.0", "3.5"});
    // Picks the entry and then calls the handler directly, as a choice from the list would.
    const auto choose = [&](int index) {
        height.setCurrentIndex(index);
        bar->FontHeightClick();
    };
    choose(1);
    EXPECT_EQ(WorkingMarkingFormat.FontHeight, 30) << "the limit itself";
    EXPECT_TRUE(BoxTexts().empty());
    // Back below the limit, because a height already above it is not refused, as the end of this
    // test shows.
    WorkingMarkingFormat.FontHeight = 25;
    bar->Button("btnUnderline")->setChecked(true);
    choose(2);
    // Underlining is refused with the limit, 30 as 3.0; a flagged character below is refused with
    // the chosen height, 3.5. In both cases the working height stays at 25.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"at most 3.0 mm"}));
    EXPECT_EQ(WorkingMarkingFormat.FontHeight, 25);
    EXPECT_EQ(height.currentText(), "2.5");
    bar->Button("btnUnderline")->setChecked(false);
    FontProperties.FontFound = true;
    AscDescFlags.Resize(1);
    AscDescFlags.Set(0, 'b', true);
    FontProperties.FontIndex = 0;
    // The selected texts now hold the flagged b, which takes the place of underlining as the
    // reason for the refusal.
    for (int b : {0, 1})
        for (int s : {0, 1})
            for (int m : {0, 1, 2})
                Marking(b, s, m).Lines[0] = "b";
    choose(2);
    EXPECT_EQ(BoxTexts().back(), "3.5 mm too large");
    for (int b : {0, 1})
        for (int s : {0, 1})
            for (int m : {0, 1, 2})
                Marking(b, s, m).Lines[0] = "AB";
    choose(2);
    EXPECT_EQ(WorkingMarkingFormat.FontHeight, 35) << "capitals only";
    // From 35 the same choice with a flagged b goes through, since the height does not rise any
    // further.
    WorkingMarkingFormat.FontHeight = 35;
    Marking(0, 0, 0).Lines[0] = "b";
    choose(2);
    EXPECT_EQ(WorkingMarkingFormat.FontHeight, 35) << "already above the limit";

    // With events off, the call no longer takes a height, but it still disables underlining, which
    // the present height does not permit.
    bar->eventsEnabled = false;
    bar->Button("btnUnderline")->setEnabled(true);
    bar->FontHeightClick();
    EXPECT_FALSE(bar->Button("btnUnderline")->isEnabled()) << "switched even with events off";
}

// The catalogue's "KT 10x5" label in place of the fixture's, three tags of one segment selected.
class ResetAndDefaultsTest : public FormatBoxesTest {
protected:
    void SetUp() override {
        FormatBoxesTest::SetUp();
        for (BasePlateRecord& plate : CurrentProjectRecord().BasePlates)
            for (SegmentRecord& segment : plate.Segments)
                segment.Labels[0].LabelName = "KT 10x5";
        // The selection finds its labels by name, so it has to follow the renaming.
        SelectedLabelName = "KT 10x5";
        // With segment 1 deselected and the selection extended to tag 2, the three tags all lie in
        // segment 0.
        CurrentBasePlateRecord().Segments[1].Selected = FlagFalse;
        SelectionLast = 2;
        SelectedTagCount = 3;
    }
    // Gives the stored value only if exactly one row exists for the label, and -1 for none or
    // several, so a duplicate cannot pass as a match. The column name is joined into the text
    // because a placeholder can stand only for a value, so callers must pass a fixed column name.
    static int32_t StoredDefaults(const char* column) {
        const Db::Rowset rows = conUser.Query(std::string("SELECT COUNT(*), MAX(") + column +
                                                  ") FROM MarkingDefaults WHERE LabelName = ?",
                                              {std::string("KT 10x5")});
        return Db::ToInt32(rows.At(0, 0)) == 1 ? Db::ToInt32(rows.At(0, 1)) : -1;
    }
};

TEST_F(ResetAndDefaultsTest, TheResetOnThreeTags) {
    // Differs from what the reset puts in, so an untouched Bold would be noticed.
    WorkingMarkingFormat.Bold = 700;
    bar->ButtonClick("btnReset");
    EXPECT_FALSE(WorkingMarkingFormat.FontName.empty());
    EXPECT_EQ(WorkingMarkingFormat.LineCount, 1);
    EXPECT_EQ(WorkingMarkingFormat.Bold, 0);
    EXPECT_GT(WorkingMarkingFormat.FontHeight, 0);
    for (int m : {0, 1, 2})
        EXPECT_EQ(Marking(0, 0, m).Format, WorkingMarkingFormat) << m;
    // The reset brings the line count to 1, which empties the second line of the current tag only;
    // the other two merely hide theirs.
    EXPECT_EQ(Marking(0, 0, 0).Lines, (MarkingLines{"ab", "", "", "", ""})) << "the current tag";
    for (int m : {1, 2})
        EXPECT_EQ(Marking(0, 0, m).Lines[1], "abcdef") << m;
    EXPECT_NE(Marking(0, 1, 0).Format, WorkingMarkingFormat) << "an unselected segment";
    ASSERT_EQ(UndoSteps(), 2);
    // Emptying the lines and changing the format are separate steps, with the text change in the
    // first slot.
    EXPECT_EQ(UndoRedo::projectUndo[0].CaptionKey, "mnuUndoEditMarking");
    EXPECT_EQ(UndoRedo::projectUndo[1].CaptionKey, "mnuUndoEditParameter");
}

TEST_F(ResetAndDefaultsTest, SavingTheDefaultTwiceKeepsTheLaterRow) {
    WorkingMarkingFormat.FontHeight = 25;
    WorkingMarkingFormat.Bold = 700;
    bar->ButtonClick("btnSaveAsDefault");
    EXPECT_EQ(StoredDefaults("FontHeight"), 25);
    WorkingMarkingFormat.FontHeight = 35;
    WorkingMarkingFormat.Bold = 400;
    bar->ButtonClick("btnSaveAsDefault");
    // The second save has to replace the first row. A second row would make StoredDefaults return
    // -1.
    EXPECT_EQ(StoredDefaults("FontHeight"), 35);
    EXPECT_EQ(StoredDefaults("Bold"), 400);
    // A default is stored in the user database and not in the project, so there is nothing to
    // undo.
    EXPECT_EQ(UndoSteps(), 0);
}

} // namespace
