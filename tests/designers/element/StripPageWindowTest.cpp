// The strip page and the Measure buttons in the element designer as the program opens it through
// start-up's wiring: a new strip element typed into the real boxes and applied, its rows in the user
// file, the section controls, the pen measuring dialog over both parameter pages, and the move of an
// element into the catalogue.

#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "catalogue/UserLibrary.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "mainwindow/WindowNeighbours.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "startup/DesignerNeighbours.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

// Runs the real designer window on top of start-up's wiring: a test types into numbered boxes,
// clicks buttons by object name, and then compares the boxes, the enabled state of the controls
// and the rows in the user file. Sizes count as stored only after cmdApplyStrips; until then the
// page holds unsaved changes and the partition buttons stay off. Modal dialogs and message boxes
// block the click that opens them, so their answers have to be prepared beforehand. The wiring and
// several lists are global, which is why they are set and cleared around the tests.
class StripPageWindowTest : public ElementDesignerWindowTest {
protected:
    // The neighbours are installed after the base set-up. Each message key is registered as its
    // own text, so BoxTexts returns keys such as "msg119" and the tests do not depend on wording.
    void SetUp() override {
        ElementDesignerWindowTest::SetUp();
        StartupWiring::InstallDesignerNeighbours();
        for (const char* key : {"msg036", "msg040", "msg043", "msg119", "msg130", "msg135"})
            MessageTexts.Add(key, key);
        for (const char* key : {"cmbHorizontal", "cmbVertical"})
            Others.Add(key, key);
    }
    // These hooks are global and would outlive the fixture, so they are cleared before the base
    // class takes its own set-up apart. Otherwise a later test in the same process could call into
    // this one's wiring.
    void TearDown() override {
        ElementDesigner::SetStripProcedures(nullptr);
        MainWindow::Install({});
        Catalogue::SetOpenDesigner(nullptr);
        ElementDesignerWindowTest::TearDown();
    }

    // Compares the box's background with the application's button colour, not with a fixed grey,
    // so the check holds under whatever palette is active.
    static bool Grey(QLineEdit& box) {
        return box.palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Button);
    }
    static int32_t Rows(const std::string& sql) { return Db::ToInt32(conUser.Query(sql).At(0, 0)); }
    // A new element S of two strips of 10 x 40 mm along X, 2.5 mm apart from (5, 5), in two sections
    // of 10 and 30 mm, typed and applied.
    static void StoreTwoStrips(frmElementDesigner& window) {
        // The order of typing matters. The length comes before the first section because the
        // layout is locked up to 1.6 mm, and the count comes before the gap because a single strip
        // has its gap box disabled. The second section is never typed: 40 - 10 leaves 30 mm for
        // it.
        NewElement(window, "S", "optStrips");
        Type(window, 8, Local("10"));
        Type(window, 9, Local("40"));
        Type(window, 14, Local("10"));
        Type(window, 10, Local("2"));
        Type(window, 11, Local("5"));
        Type(window, 12, Local("5"));
        Type(window, 13, Local("2.5"));
        Click(window, "cmdApplyStrips");
        // Two strips of two sections make 4 placements. A failed ASSERT only leaves this helper,
        // not the calling test, which is why callers check the state again before relying on it.
        ASSERT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = 'S'"), 4);
    }
    // Reads the whole page, boxes 8 to 18, so two snapshots can be compared in one step.
    static std::vector<std::string> StripBoxes(QWidget& window) {
        return Texts(window, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    }
    // The stored sections and placements of S, a row a line.
    static Strings StoredStrips() {
        // Sections come first, sorted by name, then placements sorted by position. The fixed order
        // lets two snapshots be compared as plain lists; for the element S above that is 2 + 4 = 6
        // rows.
        Strings rows;
        for (const char* sql : {"SELECT LabelName || ' ' || Width || ' ' || Height FROM Labels"
                                " WHERE LabelName LIKE '%\\S' ORDER BY LabelName",
                                "SELECT LabelName || ' ' || [Left] || ' ' || [Top] FROM ElementLabels"
                                " WHERE ElementName = 'S' ORDER BY [Left], [Top]"}) {
            const Db::Rowset found = conUser.Query(sql);
            for (size_t r = 0; r < found.RecordCount(); ++r)
                rows.push_back(Db::ToText(found.At(r, 0)));
        }
        return rows;
    }
    static bool Partition(QWidget& window) { return Find<QPushButton>(window, "cmdPartition0")->isEnabled(); }
};

TEST_F(StripPageWindowTest, ANewStripElementTypedAndAppliedIsStoredAndShownAsStored) {
    InDesigner([&](frmElementDesigner& window) {
        NewElement(window, "S", "optStrips");
        auto* tabs = Find<QTabWidget>(window, "sstDesigner");
        ASSERT_EQ(tabs->currentIndex(), 2);
        auto* direction = Find<QComboBox>(window, "cmbDirection");
        EXPECT_EQ(direction->currentIndex(), 1) << "along X on a plate other than DIN A3 1fach";
        EXPECT_EQ(Texts(window, {8, 10, 13}), Numbers({"0.00", "1", "0.000"}));
        EXPECT_FALSE(Box(window, 13)->isEnabled()) << "one strip has no gap";
        auto* layout = Find<QGroupBox>(window, "fraStripLayout");

        Type(window, 9, Local("1.60"));
        EXPECT_FALSE(layout->isEnabled()) << "no sections on a strip of 1.6 mm";
        // The two lengths sit on either side of the limit: 1.60 keeps the layout locked and 1.61
        // opens it with a single section covering the strip.
        Type(window, 9, Local("1.61"));
        EXPECT_TRUE(layout->isEnabled());
        EXPECT_TRUE(Box(window, 14)->isEnabled()) << "one section over the whole strip";
        EXPECT_TRUE(Grey(*Box(window, 15)) && !Box(window, 15)->isEnabled()) << "an empty section is grey";

        // The list starts at entry 1, so one step up selects entry 0, along Y. The orientation,
        // rotation and positions checked below belong to that direction.
        direction->setFocus();
        QTest::keyClick(direction, Qt::Key_Up);
        EXPECT_EQ(direction->currentIndex(), 0);
        Type(window, 8, Local("10"));
        Type(window, 9, Local("40"));
        Type(window, 14, Local("10"));
        EXPECT_EQ(Texts(window, {14, 15, 16}), Numbers({"10.00", "30.00", "0.00"}))
            << "the rest is a section";
        Type(window, 10, Local("3"));
        EXPECT_TRUE(Box(window, 13)->isEnabled());
        Type(window, 11, Local("5"));
        Type(window, 12, Local("5"));
        Type(window, 13, Local("2.5"));
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = 'S'"), 0)
            << "nothing before Apply";

        for (const char* control :
             {"cmdApplyStrips", "cmdMeasureStrips", "cmdPartition4", "lblSection5", "lblMM10"})
            EXPECT_TRUE(Find<QWidget>(window, control)->isVisible()) << control;
        Click(window, "cmdApplyStrips");
        EXPECT_EQ(BoxTexts(), Strings{}) << "a new strip set asks nothing";
        // The two sections are stored once each, although three strips use them; the strips show
        // up as 3 * 2 = 6 placements. Rotation 0 and orientation 1 belong to strips along Y.
        EXPECT_EQ(
            Rows("SELECT COUNT(*) FROM Labels WHERE LabelName IN ('S1\\S', 'S2\\S') AND LabelType = 'Strip'"
                 " AND Width = 10000 AND Orientation = 1 AND Rotation = 0"),
            2);
        EXPECT_EQ(Rows("SELECT Height FROM Labels WHERE LabelName = 'S2\\S'"), 30000);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = 'S'"), 6);
        // The second section of the third strip: 5 mm and the area's offset of 5 mm, two pitches, the
        // first section.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = 'S' AND LabelName = 'S2\\S'"
                       " AND [Left] = 10000 AND [Top] = 10000 + 2 * 42500 + 10000"),
                  1);
        EXPECT_FALSE(window.State().isNewElement || window.State().newGroupPending ||
                     window.State().parametersChanged);
        EXPECT_EQ(Texts(window, {9, 10, 13}), Numbers({"40.00", "3", "2.500"}));
        // The list shows placements and not sections, hence six entries for two labels.
        EXPECT_EQ(Find<QTreeWidget>(window, "lstUserLabels")->topLevelItemCount(), 6);
        EXPECT_TRUE(Find<QPushButton>(window, "cmdPartition1")->isEnabled()) << "a stored, unchanged section";
        EXPECT_FALSE(Find<QPushButton>(window, "cmdPartition2")->isEnabled());

        // Typing a length that equals the present one must not lay the sections out anew, or the
        // 10 and 30 mm split would be lost.
        Type(window, 9, Local("40"));
        EXPECT_EQ(Texts(window, {14, 15}), Numbers({"10.00", "30.00"}))
            << "the same length keeps the sections";
        Type(window, 8, Local("12"));
        Type(window, 10, Local("2"));
        EXPECT_FALSE(Find<QPushButton>(window, "cmdPartition0")->isEnabled()) << "changed, not applied";
        Click(window, "cmdApplyStrips");
        EXPECT_EQ(BoxTexts(), Strings{}) << "without layouts nothing is asked";
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = 'S'"), 4);
        // Both sections carry the new width, and the total below is still 2, so the second Apply
        // replaced the labels and did not add another pair.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labels WHERE LabelName LIKE '%\\S' AND Width = 12000"), 2);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labels WHERE LabelName LIKE '%\\S'"), 2);
    });
}

TEST_F(StripPageWindowTest, BothMeasureButtonsOpenThePenDialogAndACancelStoresNothing) {
    const struct {
        const char* kind;
        const char* button;
    } cases[] = {{"optStrips", "cmdMeasureStrips"}, {"optSingleGroup", "cmdMeasureTags"}};
    for (const auto& c : cases) {
        // The plotter script and the chosen device are global. Both are reset on each pass, so the
        // calls examined below come from this button alone.
        ScriptedPlot::Reset();
        ScriptedPlot::Text("PlotterListe_anzeigen", "0;KP500 A3;QS1;3;1;5\n");
        ScriptedPlot::Text("GetPlotterFixtures", "48 0");
        CurrentPlotter = PlotterInfo{};
        std::string shown;
        InDesigner([&](frmElementDesigner& window) {
            NewElement(window, "M", c.kind);
            // Only the strip page gets a size first; the tag page is measured with its values as
            // they stand.
            if (std::string(c.kind) == "optStrips") {
                Type(window, 8, Local("10"));
                Type(window, 9, Local("40"));
            }
            // The timer is armed before the click because the click does not return while the
            // modal dialog is open; the callback then runs inside the dialog's own event loop. If
            // no dialog appeared, the active modal widget could be the designer itself, so that
            // one is left open and its name makes the later expectation fail.
            QTimer::singleShot(0, [&shown] {
                QWidget* dialog = QApplication::activeModalWidget();
                shown = dialog == nullptr ? "" : dialog->objectName().toStdString();
                if (dialog != nullptr && shown != "frmElementDesigner")
                    dialog->close();
            });
            Click(window, c.button);
            EXPECT_TRUE(window.State().eventsEnabled) << c.button;
        });
        EXPECT_EQ(shown, "frmTagMeasure") << c.button;
        const Strings calls = ScriptedPlot::Calls();
        const auto load = std::find(calls.begin(), calls.end(), "PreparePenOption");
        // If the dialog never loaded, find returns the end and the distance is 0. Stopping here
        // keeps load + 4 from running past the end of the list.
        ASSERT_GE(std::distance(load, calls.end()), 4) << c.button;
        EXPECT_EQ((Strings{load, load + 4}),
                  (Strings{"PreparePenOption", "Ausgabemodus", "Ausgabemodus", "Plot_Job_beenden"}))
            << c.button << ": the dialog loads and, closed, ends the direct output and the job";
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = 'M'"), 0) << c.button;
    }
}

// The pen measures a longer strip and a wider gap; the question about the sections is declined: the
// page shows the stored strips again, nothing is stored, and Apply has nothing to do.
TEST_F(StripPageWindowTest, AMeasurementDeclinedLeavesThePageAsStored) {
    ScriptedPlot::Text("PlotterListe_anzeigen", "0;KP500 A3;QS1;3;1;5\n");
    ScriptedPlot::Text("GetPlotterFixtures", "48 0");
    CurrentPlotter = PlotterInfo{};
    InDesigner([&](frmElementDesigner& window) {
        StoreTwoStrips(window);
        const std::vector<std::string> stored = StripBoxes(window);
        const Strings rows = StoredStrips();
        ASSERT_EQ(rows.size(), 6U);
        ASSERT_TRUE(Partition(window));
        bool measured = false;
        // An ASSERT inside this callback ends only the callback. The measured flag then stays
        // false and stops the test after the click, where it can still do so.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), "frmTagMeasure");
            // 0.1 mm lower, 0.1 mm longer, the second strip 0.2 mm further on.
            for (const char* button :
                 {"cmdGotoFirstLeftUpper", "cmdFirstDown1", "cmdGotoFirstRightLower", "cmdFirstRight2",
                  "cmdGotoLastLeftUpper", "cmdLastRight", "cmdLastRight", "cmdApply"})
                QTest::mouseClick(Find<QPushButton>(*dialog, button), Qt::LeftButton);
            // The dialog is gone only if its Apply accepted the measurement, so this tells a
            // completed measurement from one that was merely opened.
            measured = !dialog->isVisible();
        });
        // Queued before the click, since the question appears while that click is still being
        // handled.
        dialogs->messageBox->Then(Messages::IdCancel);
        Click(window, "cmdMeasureStrips");
        ASSERT_TRUE(measured);
        EXPECT_EQ(BoxTexts(), Strings{"msg119"}) << "a longer strip of two sections";
        EXPECT_EQ(StripBoxes(window), stored) << "size, positions and gap as stored";
        EXPECT_FALSE(window.State().parametersChanged);
        EXPECT_TRUE(Partition(window));
        // An Apply right after the refusal shows that no measured value is left waiting: rows and
        // boxes stay as they were.
        Click(window, "cmdApplyStrips");
        EXPECT_EQ(StoredStrips(), rows) << "nothing stored";
        EXPECT_EQ(StripBoxes(window), stored);
    });
}

// The partition buttons open the stored strip: they are off from the first change of the direction,
// the count, the first position or the gap until the strips are applied.
TEST_F(StripPageWindowTest, ThePartitionButtonsFollowEveryChangeOfTheStrips) {
    InDesigner([&](frmElementDesigner& window) {
        StoreTwoStrips(window);
        struct Case {
            int box;
            const char* text;
        };
        // Box -1 stands for the direction. Each text differs from the stored value, as an equal
        // one would not be a change. The changes add up, because every pass ends with an Apply: by
        // the time the gap is typed there are three strips and boxes 11 and 12 hold 6 and 7.
        for (const Case& c : {Case{-1, ""}, Case{10, "3"}, Case{11, "6"}, Case{12, "7"}, Case{13, "3"}}) {
            SCOPED_TRACE(c.box);
            ASSERT_TRUE(Partition(window));
            if (c.box < 0) {
                auto* direction = Find<QComboBox>(window, "cmbDirection");
                direction->setFocus();
                // The key moves towards the other entry. Pressing Up on entry 0 would change
                // nothing, and the pass would fail for the wrong reason.
                QTest::keyClick(direction, direction->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
            } else {
                Type(window, c.box, Local(c.text));
            }
            EXPECT_TRUE(window.State().parametersChanged);
            EXPECT_FALSE(Partition(window)) << "changed, not applied";
            Click(window, "cmdApplyStrips");
            EXPECT_FALSE(window.State().parametersChanged);
        }
        EXPECT_TRUE(Partition(window));
    });
}

TEST_F(StripPageWindowTest, TheOnlyElementMovedIntoTheCatalogueLeavesAnEmptyList) {
    ManufacturerList.Clear();
    ManufacturerList.Add("M1", "1Abel");
    machine->Set("SOFTWARE\\norvane", "Transfer", "1");
    // The program writes the catalogue; the fixture's copy is opened read-only.
    const std::filesystem::path catalogue = conDatabase.File();
    // The path was copied out beforehand, so the same file can be opened again for writing once
    // the first connection is closed.
    conDatabase.Close();
    conDatabase.Open(catalogue, Db::OpenMode::ReadWrite);
    InDesigner([&](frmElementDesigner& window) {
        NewElement(window, "T", "optStrips");
        // Width and length are enough here: the count starts at 1 and a length without typed
        // sections is one section, so Apply stores exactly one placement.
        Type(window, 8, Local("10"));
        Type(window, 9, Local("40"));
        Click(window, "cmdApplyStrips");
        ASSERT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = 'T'"), 1);
        Click(window, "cmdBack");
        Click(window, "cmdTransfer");
        auto* panel = Find<QGroupBox>(window, "fraTransferData");
        EXPECT_TRUE(panel->isVisibleTo(&window));
        auto* ok = Find<QPushButton>(window, "cmdOK");
        EXPECT_FALSE(ok->isEnabled()) << "no manufacturer chosen yet";
        auto* manufacturers = Find<QComboBox>(window, "cmbManufacturer");
        manufacturers->setFocus();
        // One step down selects the only manufacturer added above, and that choice is what enables
        // OK.
        QTest::keyClick(manufacturers, Qt::Key_Down);
        ASSERT_TRUE(ok->isEnabled());
        Click(window, "cmdOK");
        EXPECT_FALSE(panel->isVisibleTo(&window));
        EXPECT_EQ(Find<QTreeWidget>(window, "lstUserElements")->topLevelItemCount(), 0);
        EXPECT_FALSE(Find<QPushButton>(window, "cmdEdit")->isEnabled());
        EXPECT_TRUE(Find<QPushButton>(window, "cmdNew")->isEnabled());
        // The element must be found in the catalogue and be missing from the user file; checking
        // one side alone would not tell a move from a copy or a deletion.
        EXPECT_EQ(
            Db::ToInt32(conDatabase.Query("SELECT COUNT(*) FROM Elements WHERE ElementName = 'T'").At(0, 0)),
            1);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements WHERE ElementName = 'T'"), 0);
    });
    // The list is global and is emptied for the tests that follow. A failed ASSERT in the lambda
    // above leaves only the lambda, so this line is still reached.
    ManufacturerList.Clear();
}

} // namespace
