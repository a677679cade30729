// The plot dialog, offscreen, on the scripted plotter library and a user file of the schema: its
// load, the highlight boxes, the separator options, the pages, the pen places, the new page rule and
// the buttons during a run.

#include "output/dialogs/frmPlotProject.h"

#include "data/Connections.h"
#include "data/Database.h"
#include "data/LookupLists.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "plotbinding/OutputState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "tests/model/DataFileMaker.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/support/WindowApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Strings = std::vector<std::string>;

// Stands in for the application behind the dialog with a flag held in memory. The flag starts
// false, so OK leads straight to the run checks unless a test raises it. ClearPlotMessage lowers
// it again, which lets a test see that the dialog asked for the message to be switched off.
class RecordingServices : public ModelNeighbours::Services {
public:
    bool PlotMessage() override { return plotMessage; }
    void ClearPlotMessage() override { plotMessage = false; }
    bool plotMessage = false;
};

// The dialog takes its data from program-wide state: captions, pen lists, the current plotter, the
// user database and the preview hook. The constructor fills all of it before a test creates a
// dialog, and the destructor undoes what would outlive the fixture.
class PlotDialogTest : public PassFixture {
protected:
    PlotDialogTest() {
        // Qt needs an application object before the first widget is constructed.
        EnsureWindowApplication();
        Colors::LoadColors();
        folder = DataFileMaker::MakeTemporaryFolder();
        DataFileMaker::MakeCatalogueAndUserFiles(folder, {},
                                                 {NORVANE_SOURCE_DIR "/resources/sql/user_seed.sql"});
        // Stays open for the whole test, because the tests read the Options table back through
        // this connection.
        conUser.Open(folder / "User.mdb", Db::OpenMode::ReadWrite);
        // Each text is its own key, so the labels are not empty and a journal entry such as "box
        // msg089" names the message directly.
        for (const char* key :
             {"cmdOK", "cmdCancel", "cmdContinue", "lblP", "lblPlotMessage01", "lblPlotMessage02",
              "lblGraphicPen", "lblGraphicSpeed", "lblMillimeter", "lblMillimeterPerSecond"})
            Captions.Add(key, key);
        for (const char* key : {"msg089", "msg090", "msg091", "msg111"})
            MessageTexts.Add(key, key);
        // This word starts each line of the segment list, as in "Segment 1  :  M - E".
        Others.Add("txtSegment", "Segment");
        Others.Add("txtNotUsed", "not used");
        PenList = {"0.25", "0.35", "0.5", "0.7", "1.0", "1.4"};
        PenColorList = {"Black", "Red", "Blue", "Green", "Brown", "Violet"};
        // Three speeds, so that the default the dialog picks, the second entry "20", differs from
        // both the first and the last.
        PenSpeedRange = {"10", "20", "30"};
        ModelNeighbours::Install(services);
        CurrentPlotter = PlotterInfo{0, "KP500 A3", "QS1", 3, 1, 0};
        // The scripted library has to list the same plotter that is current before a dialog loads.
        ScriptedPlot::ListDevice(CurrentPlotter);
        // Neither reason for a new page holds at the start: the last output is not complete and
        // its base plate is 0, the plate the tests use.
        LastOutputComplete = false;
        LastOutputBasePlate = 0;
        // Records each preview request as text, for example "separators dotted" or "none dotted";
        // the first flag and the number are ignored. The hook is shared and captures this fixture,
        // so it must not outlive it.
        frmPlotProject::OutputPreview() = {[this](bool, bool separators, bool dotted, int32_t) {
                                               previews.push_back(
                                                   std::string(separators ? "separators" : "none") +
                                                   (dotted ? " dotted" : ""));
                                           },
                                           {}};
    }
    // Runs before the members are destroyed, so the preview hook is removed while the object it
    // captured still exists. The database is closed before its folder is deleted, since some
    // platforms refuse to delete an open file.
    ~PlotDialogTest() override {
        frmPlotProject::OutputPreview() = {};
        ModelNeighbours::Install(nullptr);
        CurrentPlotter = PlotterInfo{};
        conUser.Close();
        std::filesystem::remove_all(folder);
    }

    // A segment of tags whose filled markings use the pens, with a shape on each tag.
    SegmentRecord& AddTags(std::initializer_list<int32_t> pens, const std::string& element = "E") {
        // Builds one label with a tag position, a marking and a shape for each pen, so entry i of
        // the three lists belongs to the same tag. Passing {2, 5} gives two tags, the first
        // written with pen 2 and the second with pen 5.
        SegmentRecord& segment = AddSegment(0, 0, element);
        segment.ManufacturerName = "M";
        LabelRecord label;
        label.LabelType = "Tag";
        label.HasMarkings = label.HasShapes = FlagTrue;
        for (const int32_t pen : pens) {
            TagPosition tag;
            tag.Filled = FlagTrue;
            label.TagPositions.push_back(tag);
            MarkingRecord marking;
            marking.Filled = FlagTrue;
            marking.Format.PlotterPen = pen;
            // Matches the single text put into Lines[0].
            marking.Format.LineCount = 1;
            marking.Lines[0] = "A";
            label.Markings.push_back(marking);
            label.Shapes.push_back({0, 0, 10, 10, 0});
        }
        segment.Labels.push_back(label);
        // Comes after the label is stored in the segment, so that the flags are worked out with
        // the new tags present.
        OutputFlags::SetupOutputFlags();
        return Segments().back();
    }
    // Looks a control up by its object name. A missing one is reported with EXPECT because the
    // ASSERT macros return without a value and cannot be used in a function that returns a
    // pointer.
    template <class Widget> static Widget* Find(frmPlotProject& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Hidden tabs keep their index, so the numbers stay fixed whatever is shown: 0 is the options
    // page, 2 the segments page and 3 the plot message.
    static std::vector<int> VisiblePages(frmPlotProject& dialog) {
        auto* pages = Find<QTabWidget>(dialog, "sstPlot");
        std::vector<int> visible;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->isTabVisible(i))
                visible.push_back(i);
        return visible;
    }

    // Initialised before the constructor body runs, which installs it. The shared pointer keeps it
    // reachable, so a test can still change the flag after installation.
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    std::filesystem::path folder;
    Strings previews;
};

TEST_F(PlotDialogTest, OneSegmentKeepsTheSegmentsBoxDisabledAndListsItsElement) {
    AddTags({1}).Selected = FlagTrue;
    // The count is kept apart from the Selected flag of the record, so both are set to describe
    // the same selection.
    SelectedSegmentCount = 1;
    frmPlotProject dialog;
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkPlotHighlightedSegments")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtElements_0")->text(), "Segment 1  :  M - E");
    EXPECT_EQ(VisiblePages(dialog), (std::vector<int>{0, 2})) << "no strips: no strip page";
    // Loading asks for exactly one preview, with separators on and dotted.
    EXPECT_EQ(previews, (Strings{"separators dotted"}));
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize())
        << "fixed: the window manager draws no resize border under the status line";
    SelectedSegmentCount = 0;
}

TEST_F(PlotDialogTest, TheHighlightBoxesStayExclusive) {
    AddTags({1});
    // A second segment is needed because the segments box is disabled when there is only one, and
    // click() does nothing on a disabled box.
    AddTags({1}, "");
    // Both counts are set before the dialog exists, so that both boxes can be clicked.
    SelectedSegmentCount = 1;
    SelectedTagCount = 1;
    frmPlotProject dialog;
    auto* segments = Find<QCheckBox>(dialog, "chkPlotHighlightedSegments");
    auto* tags = Find<QCheckBox>(dialog, "chkPlotHighlightedTags");
    segments->click();
    // Drops the previews from loading and from the first click, leaving only what the second click
    // causes.
    previews.clear();
    tags->click();
    EXPECT_FALSE(segments->isChecked());
    EXPECT_TRUE(tags->isChecked());
    // Unchecking the segments box brings back all segments, while the tags stay restricted to the
    // highlighted ones.
    EXPECT_TRUE(dialog.RunSettings().Pass.AllSegments);
    EXPECT_FALSE(dialog.RunSettings().AllTags);
    EXPECT_EQ(previews.size(), 1u) << "one preview, for the unchecked box";
    SelectedSegmentCount = SelectedTagCount = 0;
}

TEST_F(PlotDialogTest, TheTextsBoxEmptiesTheGraphicLists) {
    AddTags({1});
    frmPlotProject dialog;
    // The lists must hold entries first, or the zero counts after the click would prove nothing.
    EXPECT_GT(Find<QComboBox>(dialog, "cmbGraphicSpeed")->count(), 0);
    EXPECT_EQ(Find<QComboBox>(dialog, "cmbGraphicSpeed")->currentText(), "20") << "the second entry";
    EXPECT_GT(Find<QComboBox>(dialog, "cmbGraphicPen")->count(), 0);
    previews.clear();
    Find<QCheckBox>(dialog, "chkPlotHighlightedTexts")->click();
    EXPECT_EQ(Find<QComboBox>(dialog, "cmbGraphicSpeed")->count(), 0);
    EXPECT_FALSE(Find<QComboBox>(dialog, "cmbGraphicSpeed")->isEnabled());
    EXPECT_EQ(Find<QComboBox>(dialog, "cmbGraphicPen")->count(), 0);
    EXPECT_FALSE(dialog.RunSettings().GraphicsToPlot);
    EXPECT_EQ(previews, (Strings{"none dotted"})) << "no separators in the preview";
}

TEST_F(PlotDialogTest, NoSeparatorsUnchecksMarkedWithOnePreview) {
    AddTags({1});
    frmPlotProject dialog;
    // Checked beforehand so that the click on optNone has something to uncheck. Two controls then
    // change, yet only one preview may follow.
    Find<QCheckBox>(dialog, "chkMarked")->setChecked(true);
    previews.clear();
    Find<QRadioButton>(dialog, "optNone")->click();
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkMarked")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkMarked")->isEnabled());
    EXPECT_EQ(previews.size(), 1u);
}

TEST_F(PlotDialogTest, OkOnTheSegmentsPageOnlyTurnsToTheOptions) {
    AddTags({1});
    frmPlotProject dialog;
    // OK behaves differently here than on the options page: it turns to page 0, and the missing
    // initialisation call shows that no run began.
    Find<QTabWidget>(dialog, "sstPlot")->setCurrentIndex(2);
    Find<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(Find<QTabWidget>(dialog, "sstPlot")->currentIndex(), 0);
    EXPECT_TRUE(CallsOf({"Plotter_initialisieren"}).empty()) << "no run";
}

TEST_F(PlotDialogTest, ANewPageAfterACompleteRunOrForAnotherBasePlate) {
    AddTags({1});
    // A complete last output is enough for a new page, and so is a last output on another base
    // plate (3 against 0). Without either, the page is kept.
    const struct {
        bool complete;
        int32_t basePlate;
        bool newPage;
    } cases[] = {{true, 0, true}, {false, 0, false}, {false, 3, true}};
    for (const auto& c : cases) {
        // Resetting clears the calls of the previous case, and the plotter is then listed again
        // for the next dialog.
        ScriptedPlot::Reset();
        ScriptedPlot::ListDevice(CurrentPlotter);
        LastOutputComplete = c.complete;
        LastOutputBasePlate = c.basePlate;
        frmPlotProject dialog;
        // The call is looked for right after construction, so the new page comes from loading and
        // not from a button.
        EXPECT_EQ(!CallsOf({"NewPage"}).empty(), c.newPage) << c.complete << " " << c.basePlate;
    }
    // A complete run, then one restricted to highlighted tags, on the same base plate.
    SelectedTagCount = 1;
    // The first round plots everything and the next dialog must start a new page. The second round
    // plots highlighted tags only, and the next dialog must stay on the same page.
    for (const bool restricted : {false, true}) {
        {
            // The inner block destroys this dialog before the reset, so its unload calls are
            // cleared too and cannot be mistaken for those of the next one.
            frmPlotProject dialog;
            if (restricted)
                Find<QCheckBox>(dialog, "chkPlotHighlightedTags")->click();
            Find<QPushButton>(dialog, "cmdOK")->click();
        }
        ScriptedPlot::Reset();
        ScriptedPlot::ListDevice(CurrentPlotter);
        frmPlotProject next;
        EXPECT_EQ(CallsOf({"NewPage"}).empty(), restricted);
    }
    SelectedTagCount = 0;
}

TEST_F(PlotDialogTest, FivePensInUseRefuseTheRun) {
    // One pen more than the four places can hold.
    AddTags({1, 2, 3, 4, 5});
    frmPlotProject dialog;
    journal.clear();
    Find<QPushButton>(dialog, "cmdOK")->click();
    // The number after @ is the length of the plotter log when the box appeared. It equals the
    // length after the click, so nothing was sent to the plotter once the run was refused.
    EXPECT_EQ(journal, (Strings{"box msg089 @" + std::to_string(ScriptedPlot::Log().size())}));
    EXPECT_TRUE(CallsOf({"Plotter_initialisieren"}).empty());
}

TEST_F(PlotDialogTest, TheCurrentPenHidesThePlaces) {
    AddTags({2, 5});
    frmPlotProject dialog;
    // Pen 5 is expected in the first place and pen 2 in the second, although the tags come in the
    // order 2, 5. A 0 marks an empty place.
    EXPECT_EQ(dialog.Pens().PlacePens, (PenPlaces::Places{5, 2, 0, 0}));
    // The dialog is never shown here, so isVisible would be false for every label. isHidden
    // reports only what was set on the label itself.
    EXPECT_FALSE(Find<QLabel>(dialog, "lblPen_0")->isHidden());
    Find<QCheckBox>(dialog, "chkUseCurrentPen")->click();
    for (const char* name : {"lblPen_0", "lblPen_1", "lblPen_2", "lblPen_3"})
        EXPECT_TRUE(Find<QLabel>(dialog, name)->isHidden()) << name;
    EXPECT_EQ(Find<QComboBox>(dialog, "cmbGraphicPen")->count(), 0);
    EXPECT_EQ(dialog.RunSettings().Pass.PlacePens, (PenPlaces::Places{}));
}

TEST_F(PlotDialogTest, AMismatchAtLoadMarksTheLineAndTurnsToTheSegments) {
    AddTags({1}).FixtureID = 130;
    AddTags({1}).FixtureID = 130;
    CurrentPlotter.Flags = 5;
    // The reply and the flags have to be in place before the dialog is created, because the
    // comparison takes place during loading.
    ScriptedPlot::Text("GetPlotterFixtures", "48 128 130 132");
    frmPlotProject dialog;
    EXPECT_NE(Find<QLineEdit>(dialog, "txtElements_0")->styleSheet(), "");
    // Both segments carry the same FixtureID, yet only the first line is expected to be marked.
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtElements_1")->styleSheet(), "");
    EXPECT_EQ(Find<QTabWidget>(dialog, "sstPlot")->currentIndex(), 2);
}

TEST_F(PlotDialogTest, ThePlotMessageComesFirstAndItsBoxSwitchesItOff) {
    AddTags({1});
    services->plotMessage = true;
    frmPlotProject dialog;
    Find<QPushButton>(dialog, "cmdOK")->click();
    // The first OK shows the message page alone instead of starting the run.
    EXPECT_EQ(VisiblePages(dialog), (std::vector<int>{3}));
    EXPECT_TRUE(Find<QPushButton>(dialog, "cmdContinue")->isEnabled());
    EXPECT_TRUE(CallsOf({"Plotter_initialisieren"}).empty());
    Find<QCheckBox>(dialog, "chkPlotMessage")->click();
    // Clicking the box has two effects: the running program's flag is lowered and Option02 is
    // stored as 0.
    EXPECT_FALSE(services->plotMessage);
    EXPECT_EQ(Database::GetLongValue(conUser, "Options", "Option02"), 0);
    Find<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_EQ(VisiblePages(dialog), (std::vector<int>{0, 2})) << "Cancel goes back to the options";
}

TEST_F(PlotDialogTest, ClosingDuringARunStopsItAndKeepsTheDialog) {
    AddTags({1});
    frmPlotProject dialog;
    // Shown first, since the checks on isVisible mean nothing for a dialog that was never open.
    dialog.show();
    bool stillOpen = false;
    // Counted from the steps already made, so the callback fires at the next step, inside the run.
    // The references it captures stay valid because the click that starts the run returns only
    // after the run has ended.
    pump->At(pump->Steps() + 1, [&] {
        dialog.close();
        stillOpen = dialog.isVisible();
    });
    Find<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(dialog.isVisible()) << "a stopped run leaves the dialog open";
    EXPECT_FALSE(LastOutputComplete);
    // The run stops without the library's abort call.
    EXPECT_TRUE(CallsOf({"Plot_abbrechen"}).empty());
}

TEST_F(PlotDialogTest, ASuccessfulRunClosesTheDialogWhoseUnloadEndsTheJob) {
    AddTags({1});
    frmPlotProject dialog;
    Find<QCheckBox>(dialog, "chkPreparePen")->setChecked(true);
    Find<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The job is ended by the dialog's unload, after the run itself, so this has to be the last
    // call.
    EXPECT_EQ(ScriptedPlot::Calls().back(), "Plot_Job_beenden");
    // The checked box is stored as -1, the database's value for true.
    EXPECT_EQ(Database::GetLongValue(conUser, "Options", "Option01"), -1);
    EXPECT_TRUE(LastOutputComplete);
}

} // namespace
