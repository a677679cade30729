// The strips tab of the endless designer as the operator meets it, through the program's wiring: a
// stored strip loads into the boxes, a new strip count keeps the sections' layouts without a
// question, changed sections ask first, the partition buttons follow the stored state, and a refused
// entry is never stored and leaves nothing behind once Back has reset the boxes.

#include "tests/designers/endless_sheet/DesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "forms/NumberBox.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/shell/OperatorInput.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using EndlessSheet::frmDesigner;

// Every test starts from the same stored strip, Band, written straight into the tables rather than
// through the window, so that loading is tested apart from storing. Answers to questions are
// queued on the scripted message box before the press that raises them.
class StripWindowTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        // A skip in the base SetUp only returns from that call, so it has to be asked for here;
        // otherwise the inserts below would run without what the base prepares.
        if (IsSkipped())
            return;
        MessageTexts.Add("msg119", "msg119");
        // Band: two strips of 100 mm by 15 mm in sections of 10 and 5 mm; section 1 carries a separator.
        StoreElement("Band", "Printer Endless", "Endless", {}, "Strip");
        // Lengths are in thousandths of a millimetre. One strip is 10000 + 5000 = 15000 high and
        // the next starts at 20000, which leaves 5 mm between strips. Band1 therefore lies at 0
        // and 20000, Band2 at 10000 and 30000.
        for (const auto& [name, height, top] : {std::tuple{"Band1\\Band", 10000, 0},
                                                {"Band1\\Band", 10000, 20000},
                                                {"Band2\\Band", 5000, 10000},
                                                {"Band2\\Band", 5000, 30000}}) {
            // Each section comes up twice, once per strip, but has one label: the second insert of
            // a name is ignored and only the placement below is added.
            conUser.Execute(
                "INSERT OR IGNORE INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount,"
                " HDistance, VDistance, Orientation, Rotation, Radius, FrameType)"
                " VALUES (?, 'Strip', 100000, ?, 1, 1, 0, 0, 1, 0, 0, 0)",
                {std::string(name), height});
            conUser.Execute(
                "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES ('Band', ?, 0, ?)",
                {std::string(name), top});
        }
        // An upright line at 50 mm over the full 10 mm of section 1. Whether this row survives an
        // apply shows whether the layouts were kept.
        conUser.Execute("INSERT INTO Separators (LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom])"
                        " VALUES ('Band1\\Band', 1, 50000, 0, 50000, 10000)");
    }
    std::vector<std::string> Apply(frmDesigner& window, int32_t box, const char* typed) {
        return TypeAndPress(window, box, typed, "cmdApplyStrips");
    }
    // Labels and placements in one string, so that a single comparison before and after notices a
    // store in either table.
    static std::string StoredStrips() {
        return Query("SELECT LabelName, Height FROM Labels ORDER BY LabelName") +
               Query("SELECT LabelName, [Top] FROM ElementLabels ORDER BY [Top]");
    }
    // The partition buttons share one object name and are told apart by their place in the list:
    // entry 0 belongs to section 1. Comparing the whole list also checks that there are five.
    static std::vector<bool> Partitions(frmDesigner& window) {
        std::vector<bool> enabled;
        for (QPushButton* button : window.findChildren<QPushButton*>("cmdPartition"))
            enabled.push_back(button->isEnabled());
        return enabled;
    }
};

TEST_F(StripWindowTest, ANewStripCountKeepsTheLayoutsAndChangedSectionsAskFirst) {
    Open(DesignerEndless, "Band", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
        ASSERT_EQ(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 2) << "a strip element";
        // Boxes 5 to 10 in order: width, height, number of strips, then sections 1 to 3. Band has
        // no third section, so box 10 shows zero.
        const std::string expected[] = {NumberText::FormatHalfAway(100, 2),
                                        NumberText::FormatHalfAway(15, 2),
                                        "2",
                                        NumberText::FormatHalfAway(10, 2),
                                        NumberText::FormatHalfAway(5, 2),
                                        NumberText::FormatHalfAway(0, 2)};
        for (int32_t box = 5; box <= 10; ++box)
            EXPECT_EQ(Box(window, box)->text().toStdString(), expected[box - 5]) << box;
        // Two stored sections, so the first two buttons can be pressed.
        EXPECT_EQ(Partitions(window), (std::vector<bool>{true, true, false, false, false}));

        EXPECT_TRUE(Apply(window, 7, "3").empty()) << "only the strip count: nothing to ask";
        // Two sections in three strips make 2 x 3 = 6 placements; before the apply there were
        // four.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM ElementLabels"), "6;");
        EXPECT_EQ(Query("SELECT LabelName FROM Separators"), "Band1\\Band;")
            << "the unchanged section keeps it";
        EXPECT_EQ(Partitions(window), (std::vector<bool>{true, true, false, false, false}));

        // Section 1 goes from 10 to 8 mm and Return ends the entry, but nothing is applied yet. 8
        // + 5 = 13 of the 15 mm are then taken, and the remaining 2 mm become a third section in
        // box 10.
        Box(window, 8)->setFocus();
        Box(window, 8)->selectAll();
        QTest::keyClicks(Box(window, 8), "8");
        QTest::keyClick(Box(window, 8), Qt::Key_Return);
        EXPECT_EQ(Partitions(window), (std::vector<bool>(5, false))) << "none after an edit";
        EXPECT_EQ(window.State().sectionCount, 3);
        EXPECT_EQ(Box(window, 10)->text().toStdString(), NumberText::FormatHalfAway(2, 2));
        // The answer must be queued before the click, because the question is put and answered
        // while the click is handled.
        dialogs->messageBox->Then(Messages::IdCancel);
        // Counted first, so that AskedSince returns the questions of this click alone.
        const std::size_t before = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdApplyStrips"), Qt::LeftButton);
        EXPECT_EQ(AskedSince(before), std::vector<std::string>{"msg119"});
        EXPECT_EQ(Query("SELECT LabelName, Height FROM Labels ORDER BY LabelName"),
                  "Band1\\Band,10000;Band2\\Band,5000;")
            << "Cancel stores nothing";

        // Cancel left the edited sections in the boxes, so pressing the button again without
        // typing asks the same question, and this time the change is stored.
        dialogs->messageBox->Then(Messages::IdOk);
        QTest::mouseClick(Button(window, "cmdApplyStrips"), Qt::LeftButton);
        EXPECT_EQ(Query("SELECT LabelName, Height FROM Labels ORDER BY LabelName"),
                  "Band1\\Band,8000;Band2\\Band,5000;Band3\\Band,2000;");
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Separators"), "0;") << "the layouts went with the change";
        // The third section is stored now, so its button joins the first two.
        EXPECT_EQ(Partitions(window), (std::vector<bool>{true, true, true, false, false}));
    });
}

TEST_F(StripWindowTest, BacksYesStoresNoRefusedEntry) {
    WindowTakingBox::Install(*dialogs);
    Open(DesignerEndless, "Band", [&](frmDesigner& window) {
        auto* tabs = window.findChild<QTabWidget*>("sstDesigner");
        // Taken before Edit, as the state that each refused entry below has to leave untouched.
        const std::string before = StoredStrips();
        QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
        ASSERT_EQ(tabs->currentIndex(), 2);
        // From the button, which leaves the box unchecked, and from Escape in the box.
        const struct {
            int32_t box;
            // The text the box refuses, and the valid one that is put back at the end of the turn.
            std::string typed, kept;
            bool escape;
        } roads[] = {{7, "0", "2", false}, {8, Local("1.5"), Local("10.00"), false}, {7, "0", "2", true}};
        for (const auto& road : roads) {
            TypeOver(*Box(window, road.box), QString::fromStdString(road.typed));
            const std::size_t asked = dialogs->messageBox->Asked().size();
            // Yes asks for the changes to be stored, which is the answer that could let a refused
            // entry through.
            dialogs->messageBox->Then(Messages::IdYes);
            if (road.escape)
                QTest::keyClick(Box(window, road.box), Qt::Key_Escape);
            else
                QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
            // The question took the activation, and the focus can only be judged once the designer
            // is the active window again.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << road.typed;
            EXPECT_EQ(AskedSince(asked), std::vector<std::string>{"msg032"}) << road.typed;
            EXPECT_EQ(StoredStrips(), before) << road.typed << " is not stored";
            ASSERT_EQ(tabs->currentIndex(), 2) << road.typed << ": the refused entry keeps its tab";
            EXPECT_EQ(QApplication::focusWidget(), Box(window, road.box)) << road.typed;
            // The valid text, checked and accepted on Tab, ends the refusal. The strips tab is
            // still open, so the next turn needs no new Edit.
            TypeOver(*Box(window, road.box), QString::fromStdString(road.kept));
            QTest::keyClick(Box(window, road.box), Qt::Key_Tab);
        }
    });
}

TEST_F(StripWindowTest, BacksResetLeavesNoRefusalBehindForTheListsCommands) {
    WindowTakingBox::Install(*dialogs);
    Open(DesignerEndless, "Band", [&](frmDesigner& window) {
        auto* tabs = window.findChild<QTabWidget*>("sstDesigner");
        QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
        ASSERT_EQ(tabs->currentIndex(), 2);
        // Here the entry is refused before Back is pressed: Tab makes the box check the 0 and the
        // focus stays.
        TypeOver(*Box(window, 7), "0");
        QTest::keyClick(Box(window, 7), Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Box(window, 7)) << "refused";
        // No resets the boxes while the question has the activation.
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // No gives up the changes and leads back to the list on the first tab.
        ASSERT_EQ(tabs->currentIndex(), 0);

        // A refusal that outlived the reset would stop this command, and the tab would stay at 0.
        QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
        ASSERT_EQ(tabs->currentIndex(), 2) << "Edit works";
        // The stored count is loaded again, not the refused 0.
        EXPECT_EQ(Box(window, 7)->text().toStdString(), "2");
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        ASSERT_EQ(tabs->currentIndex(), 0);
        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        // The stored Band and the new entry.
        EXPECT_EQ(Entries(window).size(), 2u) << "New works";
    });
}

} // namespace
