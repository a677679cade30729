// The engrave dialog's window, offscreen, on the scripted plotter library: its load on a small base
// plate, OK through the tool reply to a run with a scripted operator or to the test plot, and its
// close box during a run. With NORVANE_SCREENSHOT set, the loaded dialog is saved there as a picture.

#include "output/dialogs/frmEngraveProject.h"

#include "data/DataState.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "output/engrave/EngraveListNumbers.h"
#include "platform/pump/ScriptedPump.h"
#include "plotbinding/OutputState.h"
#include "shell/ProgramGlobals.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/WindowApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <fstream>

#include <set>

#include <filesystem>

namespace {

// Gives the engrave dialog a small project, tool and speed lists and a scripted plotter library,
// all in globals that the dialog reads when it loads. A test changes those globals, constructs and
// loads the dialog, and for a run calls OpenDeviceAndOperator before it presses OK. The outcome is
// read from the message boxes, the recorded library calls and the controls.
class EngraveProjectDialogTest : public ShellFixture {
protected:
    EngraveProjectDialogTest() {
        EnsureWindowApplication();
        Others.Add("txtSegment", "Segment");
        Others.Add("txtNotUsed", "not used");
        // The order counts: the marking below asks for tool 2, counted from 1, which is the V60
        // cutter and so the second tool label of the dialog.
        EngravingToolList = {"V30 cutter", "V60 cutter", "R10 router", "F20 frame cutter"};
        EngravingSpeedRange = {"10", "14", "20"};
        RotationSpeedRange = {"30000", "35000"};
        ImmersionSpeedRange = {"1", "2", "3", "4", "5", "6", "7"};
        // Radii are held in thousandths of a millimetre, so these two entries are shown as 1.0 and
        // 2.0. The tests on round corners rely on there being just these two.
        RadiusRange = {"1000", "2000"};
        ResetProjectState();
        Projects.assign(1, ProjectRecord{});
        BasePlateRecord plate;
        SegmentRecord segment;
        segment.ElementName = "KT 10";
        segment.ManufacturerName = "Maker";
        LabelRecord label;
        label.LabelName = "L";
        label.LabelType = "Tag";
        // This radius is also in the range, so the list needs no additional entry for it. The
        // round corners test overwrites it to get one.
        label.Radius = 2000;
        label.TagPositions = {TagPosition{}};
        MarkingRecord marking;
        marking.Filled = FlagTrue;
        marking.Format.EngravingTool = 2;
        marking.Format.LineCount = 1;
        marking.Format.FontName = "ISO_3098";
        marking.Format.FontHeight = 30;
        marking.Format.FontWidth = 100;
        marking.Lines[0] = "A";
        label.Markings = {marking};
        label.HasMarkings = FlagTrue;
        segment.Labels = {label};
        // The second segment stays empty, which gives the load a line reading "not used" beside
        // the one with an element name.
        plate.Segments = {segment, SegmentRecord{}};
        Projects[0].BasePlates = {plate};
        CurrentProject = 0;
        CurrentBasePlate = 0;
        OutputFlags::SetupOutputFlags();
        // Index -1 leaves the dialog without a device. Tests that need one replace the record,
        // either before Load, so that the load itself queries the tool, or after it, so that only
        // OK does.
        CurrentPlotter = PlotterInfo{};
        CurrentPlotter.Index = -1;
        // The run flags are global and steer closing and the run itself, so a value left by
        // another test would change what the dialog does.
        OutputRunning = false;
        OutputStopRequested = false;
        EngraveContinueRequested = EngraveRestartRequested = false;
        ScriptedPlot::Reset();
        // Each message text is its own key, so a recorded box shows directly which message was
        // raised.
        for (const char* key : {"msg138", "msg150", "msg151"})
            MessageTexts.Add(key, key);
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
    }
    ~EngraveProjectDialogTest() override {
        // The pump's steps refer to this fixture and to a dialog that is already destroyed by now,
        // so the pump is taken out before anything else is cleared.
        Pump::Install(nullptr);
        ResetProjectState();
        Projects.clear();
        EngravingToolList.clear();
        OutputRunning = false;
        OutputStopRequested = false;
    }
    // Every control and tab captioned by its own name, as the translation would.
    static void CaptionEveryControl(frmEngraveProject& dialog) {
        // Has to run before Load in the tests that use it, because the captions are looked up
        // there. Widgets without an object name have no key and are passed over.
        for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (!widget->objectName().isEmpty())
                Captions.Add(widget->objectName().toStdString(), widget->objectName().toStdString());
        }
        // A tab has no object name of its own, so its present text serves both as key and as
        // caption.
        for (const QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i)
                Captions.Add(tabs->tabText(i).toStdString(), tabs->tabText(i).toStdString());
        }
    }
    // Finds by object name and type and gives null if either does not fit; the callers use the
    // result unchecked.
    template <class Widget> Widget* Find(frmEngraveProject& dialog, const char* name) {
        return dialog.findChild<Widget*>(name);
    }
    // An open device, and an operator who at every pump turn clicks the first run button shown.
    void OpenDeviceAndOperator(frmEngraveProject& dialog) {
        // The device is made current and also listed in the scripted library, so that both sides
        // know the same one. The dialog is captured by reference below and must outlive the run.
        CurrentPlotter = PlotterInfo{0, "KE300 A3", "QS1", 0, 2, 0};
        ScriptedPlot::ListDevice(CurrentPlotter);
        auto pump = std::make_unique<Pump::ScriptedPump>();
        // The operator acts for at most 50 pump turns, with one click in a turn at most.
        for (int step = 1; step <= 50; ++step)
            pump->At(step, [this, &dialog] {
                // Taken before the click, so that the width is sampled at every one of these
                // turns, including those where no button is shown.
                widths.push_back(dialog.width());
                for (const char* name : {"cmdRun", "cmdContinue", "cmdDone"}) {
                    auto* button = Find<QPushButton>(dialog, name);
                    // Asks whether the button would be visible if the dialog were, because one
                    // test runs the dialog without showing it.
                    if (button->isVisibleTo(&dialog)) {
                        // Noted before the click, since the click can set off further work and the
                        // order of the names is what the tests compare.
                        clicked.push_back(name);
                        button->click();
                        return;
                    }
                }
            });
        Pump::Install(std::move(pump));
    }
    // Reduces the recorded boxes to their texts, in the order they appeared, so that one
    // comparison checks number, order and content.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : Boxes())
            texts.push_back(box.text);
        return texts;
    }
    std::vector<std::string> clicked;
    std::vector<int> widths;
};

TEST_F(EngraveProjectDialogTest, TheLoadShowsSegmentsToolsAndTheOptionPages) {
    frmEngraveProject dialog;
    CaptionEveryControl(dialog);
    dialog.Load();
    // The segment lines share one object name and come in the order of their creation, so index 0
    // is segment 1. The same holds for the tool labels further down.
    const auto lines = dialog.findChildren<QLineEdit*>("txtElements");
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0]->text().toStdString(), "Segment 1  :  Maker - KT 10");
    EXPECT_EQ(lines[1]->text().toStdString(), "Segment 2  :  not used");
    auto* pages = Find<QTabWidget>(dialog, "sstEngrave");
    EXPECT_FALSE(pages->isTabVisible(2)) << "no strips";
    EXPECT_FALSE(pages->isTabVisible(4)) << "the run page waits for OK";
    const auto tools = dialog.findChildren<QLabel*>("lblTool");
    ASSERT_GE(tools.size(), 4);
    // Index 1 is tool 2, the one the marking uses. Its label is the first word of "V60 cutter"
    // only.
    EXPECT_EQ(tools[1]->text().toStdString(), "V60");
    EXPECT_TRUE(tools[1]->isEnabled()) << "the marking's tool is marked";
    EXPECT_FALSE(tools[0]->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dialog, "cmdDone")->isVisibleTo(&dialog));
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize())
        << "fixed: the window manager draws no resize border under the status line";
    // Pending events are handled first, so that the picture shows the finished layout.
    if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
        QCoreApplication::processEvents();
        dialog.grab().save(path);
    }
}

// "Round corners" ticked by the operator on the outline page: the radius list shows the labels' own
// radius with all its digits, also one the range does not hold, and the outline pass reads it back
// as it is (a tag of 0.5 or 1.25 mm corners is not engraved with 1.0 mm ones).
TEST_F(EngraveProjectDialogTest, RoundCornersShowTheLabelsRadiusWithItsDigits) {
    struct Case {
        int32_t radius;
        const char* shown;
        std::vector<const char*> entries;
    };
    // The range holds 1000 and 2000. A label radius of 2000 adds nothing, while 500 and 1250 are
    // put in at their sorted place, before 1.0 and between 1.0 and 2.0.
    const Case cases[] = {
        {2000, "2.0", {"1.0", "2.0"}},
        {500, "0.5", {"0.5", "1.0", "2.0"}},
        {1250, "1.25", {"1.0", "1.25", "2.0"}},
    };
    // The list is expected to show the decimal sign of the system's locale, so the expected texts
    // are turned from point to comma where that is the sign.
    const bool german = QLocale::system().decimalPoint() == QStringLiteral(",");
    const auto local = [german](std::string text) {
        if (german)
            std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        // Set before the dialog is constructed, as the load reads the labels.
        Projects[0].BasePlates[0].Segments[0].Labels[0].Radius = c.radius;
        frmEngraveProject dialog;
        CaptionEveryControl(dialog);
        dialog.Load();
        dialog.show();
        auto* outlines = Find<QCheckBox>(dialog, "chkEngraveOutlines");
        ASSERT_TRUE(outlines->isEnabled());
        outlines->setFocus();
        QTest::keyClick(outlines, Qt::Key_Space);
        auto* round = Find<QCheckBox>(dialog, "chkRound");
        ASSERT_TRUE(round->isVisible() && round->isEnabled());
        // The box may already be ticked after the outline box was. It is unticked first, so that
        // the tick below is a real change and sets off the same handling as the operator's.
        if (round->isChecked()) {
            round->setFocus();
            QTest::keyClick(round, Qt::Key_Space);
        }
        round->setFocus();
        QTest::keyClick(round, Qt::Key_Space);
        ASSERT_TRUE(round->isChecked());
        auto* radius = Find<QComboBox>(dialog, "cmbRadius");
        std::vector<std::string> entries;
        for (int i = 0; i < radius->count(); ++i)
            entries.push_back(radius->itemText(i).toStdString());
        std::vector<std::string> expected;
        for (const char* entry : c.entries)
            expected.push_back(local(entry));
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(radius->currentText().toStdString(), local(c.shown));
        // The way back must lose nothing: "1.25" times 1000 gives 1250 again, and the same has to
        // work with a comma.
        EXPECT_EQ(EngraveProject::ParseScaled(radius->currentText().toStdString(), 1000), c.radius);
    }
}

// The outline box unticked by "only highlighted texts" goes back to page 0, as its own untick does,
// not on to the next page the tab control finds enabled.
TEST_F(EngraveProjectDialogTest, TextsOnlyAfterTheOutlineBoxShowsPageZero) {
    frmEngraveProject dialog;
    CaptionEveryControl(dialog);
    dialog.Load();
    dialog.show();
    auto* pages = Find<QTabWidget>(dialog, "sstEngrave");
    // The order is the point of the test: the first box brings up page 1, and the second then
    // unticks the first, which must lead back to page 0.
    for (const char* name : {"chkEngraveOutlines", "chkEngraveHighlightedTexts"}) {
        auto* box = Find<QCheckBox>(dialog, name);
        ASSERT_TRUE(box->isEnabled()) << name;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        if (box->objectName() == "chkEngraveOutlines") {
            ASSERT_EQ(pages->currentIndex(), 1) << "the outline page";
        }
    }
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkEngraveOutlines")->isChecked());
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(EngraveProjectDialogTest, ClosingDuringARunAsksItToStopAndKeepsTheDialog) {
    frmEngraveProject dialog;
    dialog.Load();
    dialog.show();
    // No run is going on; the flag alone makes the dialog refuse to close and ask for a stop.
    OutputRunning = true;
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(OutputStopRequested);
    // Cleared so that the next check shows reject asking for the stop by itself, not the request
    // left by close.
    OutputStopRequested = false;
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible()) << "Esc and Cancel do the same";
    EXPECT_TRUE(OutputStopRequested);
    // With no run going on, the same reject closes the dialog.
    OutputRunning = false;
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

// The outline box is ticked but no depth is chosen. OK then shows the message, turns to the
// outline page where the depth is missing, and stops before the first call to the plotter library.
TEST_F(EngraveProjectDialogTest, OkRefusesAnOutlineRunWithoutItsDepth) {
    frmEngraveProject dialog;
    CaptionEveryControl(dialog);
    dialog.Load();
    Find<QCheckBox>(dialog, "chkEngraveOutlines")->setChecked(true);
    Find<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg138"});
    EXPECT_EQ(Find<QTabWidget>(dialog, "sstEngrave")->currentIndex(), 1);
    EXPECT_TRUE(ScriptedPlot::Calls().empty());
}

// The tool reply decides at OK. With G4 a run is refused with msg150, but the same reply lets the
// test plot go ahead, which neither prompts nor sets a rotation speed.
TEST_F(EngraveProjectDialogTest, ToolRepliesDecideBetweenTheRunAndTheTestPlot) {
    frmEngraveProject dialog;
    CaptionEveryControl(dialog);
    dialog.Load();
    OpenDeviceAndOperator(dialog);
    ScriptedPlot::Text("GetToolinfo", "G4");
    Find<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg150"}) << "a pen in the spindle refuses the run";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    auto* testPlot = Find<QCheckBox>(dialog, "chkTestPlot");
    testPlot->setChecked(true);
    EXPECT_TRUE(testPlot->isChecked()) << "G4 allows the test plot";
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkEngravingTool")->isEnabled());
    // Drops the calls and the scripted replies of the refused OK, so that the counts below cover
    // the test plot alone. The device and the tool reply have to be given again for that reason.
    ScriptedPlot::Reset();
    ScriptedPlot::ListDevice(CurrentPlotter);
    ScriptedPlot::Text("GetToolinfo", "G4");
    Find<QPushButton>(dialog, "cmdOK")->click();
    const std::vector<std::string> calls = ScriptedPlot::Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Plotter_Text_ausgeben"), calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PausePlot"), 0) << "no prompts in a test plot";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetRotationSpeed"), 0);
    EXPECT_FALSE(testPlot->isChecked()) << "the box is unticked after the test plot";
    EXPECT_TRUE(Find<QCheckBox>(dialog, "chkEngravingTool")->isEnabled());
}

// Follows one run from OK to its end: a G1 reply accepts it, the operator answers the prompt for
// the tool and then the wait, and the job is ended as the last library call. The two clicks match
// the two PausePlot calls.
TEST_F(EngraveProjectDialogTest, AnAcceptedRunPromptsEngravesWaitsAndCloses) {
    frmEngraveProject dialog;
    CaptionEveryControl(dialog);
    dialog.Load();
    OpenDeviceAndOperator(dialog);
    ScriptedPlot::Text("GetToolinfo", "G1");
    dialog.show();
    // Read after showing and before OK, as the reference for the widths taken during the run.
    // Smallest and largest both equal to it means that it did not change at any turn.
    const int width = dialog.width();
    Find<QPushButton>(dialog, "cmdOK")->click();
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(*std::min_element(widths.begin(), widths.end()), width) << "the run keeps the width";
    EXPECT_EQ(*std::max_element(widths.begin(), widths.end()), width);
    EXPECT_EQ(clicked, (std::vector<std::string>{"cmdRun", "cmdContinue"}))
        << "the only tool's prompt, then its wait, which announces more";
    const std::vector<std::string> calls = ScriptedPlot::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PausePlot"), 2);
    EXPECT_EQ(calls.back(), "Plot_Job_beenden");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(OutputRunning);
}

TEST_F(EngraveProjectDialogTest, AFailedToolQueryAtLoadAbortsHidesTheTestPlotAndStillStartsANewPage) {
    // Set before Load, so that the tool query happens during the load and its failure falls there.
    CurrentPlotter = PlotterInfo{0, "KE300 A3", "QS1", 0, 3, 0};
    // Differs from the current base plate, which is 0, so the load does not take that plate for
    // the one last put out.
    LastOutputBasePlate = -1;
    ScriptedPlot::Result("GetToolinfo", 0, -4);
    frmEngraveProject dialog;
    CaptionEveryControl(dialog);
    dialog.Load();
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkTestPlot")->isVisibleTo(&dialog));
    const std::vector<std::string> calls = ScriptedPlot::Calls();
    const auto abort = std::find(calls.begin(), calls.end(), "Plot_abbrechen");
    ASSERT_NE(abort, calls.end());
    // The search starts at the abort, so a new page begun before the failed query would not count.
    EXPECT_NE(std::find(abort, calls.end(), "NewPage"), calls.end())
        << "the new page follows the failed query";
    EXPECT_EQ(Boxes().size(), 1u) << "the plotter error box";
}

// After a run that fails at the device, the option pages come back as the load set them up, the
// outline page with them.
TEST_F(EngraveProjectDialogTest, AFailedRunGivesBackTheTabsOfTheLoad) {
    frmEngraveProject dialog;
    CaptionEveryControl(dialog);
    dialog.Load();
    dialog.show();
    auto* pages = Find<QTabWidget>(dialog, "sstEngrave");
    // Kept from before the run, because the run changes which tabs are visible and the dialog has
    // to return to just this set.
    std::vector<bool> loaded;
    for (int i = 0; i < pages->count(); ++i)
        loaded.push_back(pages->isTabVisible(i));
    // Without this the comparison at the end could pass with the outline page hidden both times.
    ASSERT_TRUE(loaded[1]) << "the outline page";
    OpenDeviceAndOperator(dialog);
    ScriptedPlot::Text("GetToolinfo", "G1");
    // The tool reply lets the run start and the failure comes only when text is put out, so the
    // tabs have already been changed by then.
    ScriptedPlot::Result("Plotter_Text_ausgeben", 0, -4);
    QTest::mouseClick(Find<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "the failed run keeps the dialog";
    std::vector<bool> after;
    for (int i = 0; i < pages->count(); ++i)
        after.push_back(pages->isTabVisible(i));
    EXPECT_EQ(after, loaded);
    EXPECT_EQ(pages->currentIndex(), 0);
}

// Every list of the dialog has a caption of the texts in its row, and the test plot's frame goes with
// its box.
TEST_F(EngraveProjectDialogTest, EveryListStandsBesideACaptionOfTheTexts) {
    // The text before the first tab of a line is the key; a line without a tab counts as a whole.
    // If the file cannot be opened the set stays empty and the caption check below fails.
    std::ifstream file(std::filesystem::path(NORVANE_SOURCE_DIR) / "resources" / "texts" / "English.txt");
    std::set<std::string> keys;
    for (std::string line; std::getline(file, line);)
        keys.insert(line.substr(0, line.find('\t')));
    frmEngraveProject dialog;
    dialog.Load();
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        // The caption is looked for by grid position, so a list placed in any other kind of layout
        // fails here.
        auto* grid = qobject_cast<QGridLayout*>(list->parentWidget()->layout());
        ASSERT_NE(grid, nullptr) << list->objectName().toStdString();
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(list), &row, &column, &rowSpan, &columnSpan);
        std::vector<std::string> captions;
        // Looks in the list's own row to the left of it, and in the row above up to and including
        // its column. For a list at row 3, column 2 that is columns 0 to 2 of row 2 and columns 0
        // to 1 of row 3. A list in row 0 has only its own row.
        for (int r = std::max(0, row - 1); r <= row; ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (QLayoutItem* item = grid->itemAtPosition(r, c))
                    if (auto* label = qobject_cast<QLabel*>(item->widget()); label && c < column + (r < row))
                        captions.push_back(label->objectName().toStdString());
        if (list->objectName().startsWith("cmbEngravingSpeed") ||
            list->objectName().startsWith("cmbRotation") || list->objectName().startsWith("cmbImmersion"))
            continue; // the text speeds are captioned by their boxes
        ASSERT_FALSE(captions.empty()) << list->objectName().toStdString();
        // Only the first caption found is checked, which is the leftmost one of the row above if
        // that row has any.
        EXPECT_TRUE(keys.count(captions.front())) << captions.front();
    }
    // The first dialog was loaded without a device. This one is set before the second dialog
    // loads, and its G1 reply leaves no test plot to offer, so the frame has to go together with
    // the box.
    CurrentPlotter = PlotterInfo{0, "KE300 A3", "QS1", 0, 2, 0};
    ScriptedPlot::Text("GetToolinfo", "G1");
    frmEngraveProject penless;
    penless.Load();
    EXPECT_FALSE(penless.findChild<QGroupBox*>("fraTestPlot")->isVisibleTo(&penless))
        << "no empty frame when the device has no test plot";
}

} // namespace
