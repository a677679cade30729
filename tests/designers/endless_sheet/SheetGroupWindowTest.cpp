// The sheet designer's group tab as the operator meets it, opened through the program's wiring: the
// group list by position with its commands on the real widgets (new, select with a pending group,
// copy, delete, rename), a new element with several groups, and the group's label layout across an
// apply.

#include "tests/designers/endless_sheet/DesignerWindowSupport.h"
#include "tests/shell/EnglishCaptions.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "forms/NumberBox.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/shell/OperatorInput.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using EndlessSheet::frmDesigner;

// Works the group tab of a stored or new sheet element and checks four views of the same groups
// against each other: the list, the parameter boxes, the project record and the database tables.
// OpenGroups brings a test to the tab of the element "Sign", which the test must have stored
// first, and leaves it through Back. A change stays pending in the window until cmdApplyTags
// stores it, and New and Copy are disabled meanwhile. Boxes show thousandths as units, so a stored
// 50000 reads 50.00. Message texts are set to their own keys, which makes a question recognisable
// by its key.
class SheetGroupWindowTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be checked here
        // before the setup goes on.
        if (IsSkipped())
            return;
        for (const char* key :
             {"msg034", "msg035", "msg037", "msg038", "msg039", "msg040", "msg120", "msg122"})
            MessageTexts.Add(key, key);
        // The star is the place for a name: with group F the box reads "msg041 F".
        MessageTexts.Add("msg041", "msg041 *");
        LoadEnglishCaptions();
    }
    static QTreeWidget* Groups(QWidget& window) { return List(window, "lstUserLabels"); }
    static std::vector<std::string> GroupTexts(QWidget& window) {
        std::vector<std::string> texts;
        for (int row = 0; row < Groups(window)->topLevelItemCount(); ++row)
            texts.push_back(Groups(window)->topLevelItem(row)->text(0).toStdString());
        return texts;
    }
    // A click on the row, and what it leads to once the list has taken it.
    static void ClickGroup(QWidget& window, int row) {
        QTreeWidget* list = Groups(window);
        // Item views take mouse events on their viewport, and visualItemRect is given in its
        // coordinates. The row must exist, as its item is used unchecked.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
        QCoreApplication::processEvents();
    }
    // The highlight and the current item are separate states in a tree widget, so the tests check
    // both after a click that may be refused.
    static std::vector<QTreeWidgetItem*> Highlighted(QWidget& window) {
        const QList<QTreeWidgetItem*> selected = Groups(window)->selectedItems();
        return {selected.begin(), selected.end()};
    }
    static std::string Status(QWidget& window) {
        return window.findChild<QLabel*>("lblMessage")->text().toStdString();
    }
    // Return commits the name. The list is named because Rename otherwise works on the element
    // list.
    static void RenameGroup(QWidget& window, const QString& name) {
        Rename(window, name, Qt::Key_Return, "lstUserLabels");
    }
    static bool Enabled(QWidget& window, const char* name) { return Button(window, name)->isEnabled(); }
    // Ordered by left and then top, the same order the group list uses, so rows here and in the
    // list can be matched by position.
    static std::string Placements() {
        return Query("SELECT LabelName, [Left], [Top] FROM ElementLabels ORDER BY [Left], [Top]");
    }
    // Names as the design in memory holds them, with one entry per placement and in the design's
    // order. The form is group, backslash, element, as in the tables.
    static std::string DesignNames() {
        std::string names;
        for (const LabelRecord& label : CurrentProjectRecord().BasePlates[0].Segments[0].Labels)
            names += label.LabelName + ";";
        return names;
    }
    void OpenGroups(const std::function<void(frmDesigner&)>& drive) {
        Open(DesignerSheet, "Sign", [&](frmDesigner& window) {
            QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
            // If the tab did not open, this returns before drive, whose clicks would then meet the
            // wrong page.
            ASSERT_EQ(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 1);
            drive(window);
            // Whatever drive leaves pending is dropped by the No. An ASSERT that fails inside
            // drive returns from drive alone, so the window is still left through Back.
            dialogs->messageBox->Then(Messages::IdNo);
            QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        });
    }
};

TEST_F(SheetGroupWindowTest, ANewGroupIsNamedAppliedAndListedByPositionAndAPendingOneGivesWay) {
    // B is stored first but lies further right. By left and then top the list gives A at 0,0, A at
    // 0,100000 and B at 50000,0.
    StoreSheet("Sign", {{"B", 20000, 10000, 1, 1, 20000, 10000, 1, {{50000, 0}}},
                        {"A", 20000, 10000, 2, 1, 25000, 10000, 6, {{0, 0}, {0, 100000}}}});
    OpenGroups([&](frmDesigner& window) {
        EXPECT_EQ(GroupTexts(window), (std::vector<std::string>{"A", "A", "B"}));
        // Column 1 keeps the raw left position in thousandths, while box 4 shows the same value as
        // 50.00.
        EXPECT_EQ(Groups(window)->topLevelItem(2)->text(1), "50000") << "the hidden position columns";
        EXPECT_TRUE(Groups(window)->isColumnHidden(1));
        // The gap is not the stored value but the distance less the width: 25000 - 20000 = 5000,
        // shown with three decimals.
        EXPECT_EQ(Box(window, 6)->text().toStdString(), Local("5.000"));
        // The orientation is stored as a code that is not the row of the combo box: code 6 stands
        // at index 1.
        EXPECT_EQ(window.findChild<QComboBox*>("cmbOrientation")->currentIndex(), 1) << "code 6";
        EXPECT_TRUE(Enabled(window, "cmdDeleteLabel"));
        for (const char* name :
             {"cmdNewLabel", "cmdCopyLabel", "cmdDeleteLabel", "cmdLabelLayout", "cmdApplyTags"})
            EXPECT_TRUE(Button(window, name)->isVisible()) << name;
        Screenshot(window, "sheet-groups");

        // Until the new group is applied or dropped, no second one can be begun and the layout
        // cannot be opened.
        QTest::mouseClick(Button(window, "cmdNewLabel"), Qt::LeftButton);
        EXPECT_EQ(Status(window), "msg122");
        EXPECT_FALSE(Enabled(window, "cmdNewLabel"));
        EXPECT_FALSE(Enabled(window, "cmdLabelLayout"));
        RenameGroup(window, "N");
        EXPECT_EQ(Status(window), "") << "the name given clears the prompt";
        // Boxes 0 and 1 take width and height, 4 and 5 left and top: 100.00 and 200.00 are stored
        // below as 100000 and 200000.
        Type(window, 0, "10.00");
        Type(window, 1, "10.00");
        Type(window, 4, "100.00");
        Type(window, 5, "200.00");
        const std::size_t before = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdApplyTags"), Qt::LeftButton);
        EXPECT_TRUE(AskedSince(before).empty()) << "a new group never asks";
        EXPECT_EQ(Placements(), "A\\Sign,0,0;A\\Sign,0,100000;B\\Sign,50000,0;N\\Sign,100000,200000;");
        EXPECT_EQ(GroupTexts(window), (std::vector<std::string>{"A", "A", "B", "N"}));
        // After the apply the selection goes to the first row, not to the group just stored, so
        // the boxes change to that row's values.
        EXPECT_EQ(Groups(window)->currentItem(), Groups(window)->topLevelItem(0)) << "item 1 stays selected";
        EXPECT_EQ(Box(window, 4)->text().toStdString(), Local("0.00")) << "and shows the group at 0, 0";
        EXPECT_TRUE(Enabled(window, "cmdNewLabel"));

        // Another group chosen while a new one is pending: OK drops the new item, the chosen group
        // moves up one place and is shown.
        QTest::mouseClick(Button(window, "cmdNewLabel"), Qt::LeftButton);
        RenameGroup(window, "P");
        // The pending P stands at row 0, giving P, A, A, B, N. Row 3 is therefore B, which falls
        // back to row 2 once P is dropped.
        ASSERT_EQ(GroupTexts(window).size(), 5u);
        dialogs->messageBox->Then(Messages::IdCancel);
        ClickGroup(window, 3);
        EXPECT_EQ(dialogs->messageBox->Asked().back().text, "msg034");
        EXPECT_EQ(Groups(window)->currentItem(), Groups(window)->topLevelItem(0))
            << "Cancel keeps the new one";
        // The click itself moves the highlight before the question is answered, so a Cancel has to
        // put it back as well as the current item.
        EXPECT_EQ(Highlighted(window), std::vector{Groups(window)->topLevelItem(0)}) << "and its highlight";
        dialogs->messageBox->Then(Messages::IdOk);
        ClickGroup(window, 3);
        EXPECT_EQ(GroupTexts(window), (std::vector<std::string>{"A", "A", "B", "N"}));
        EXPECT_EQ(Groups(window)->currentItem(), Groups(window)->topLevelItem(2));
        EXPECT_EQ(Highlighted(window), std::vector{Groups(window)->topLevelItem(2)})
            << "the clicked group alone is highlighted";
        EXPECT_EQ(Box(window, 4)->text().toStdString(), Local("50.00"));
        // The shared index counts from 0 and must follow the shift: B was clicked at row 3 and is
        // now 2.
        EXPECT_EQ(CurrentLabel, 2);
        EXPECT_TRUE(Enabled(window, "cmdNewLabel"));
        // Delete takes the group shown and highlighted.
        dialogs->messageBox->Then(Messages::IdOk);
        // B has one placement at 50000,0 and is the row that disappears. Had the index kept the
        // clicked row 3, N would be gone instead.
        QTest::mouseClick(Button(window, "cmdDeleteLabel"), Qt::LeftButton);
        EXPECT_EQ(Placements(), "A\\Sign,0,0;A\\Sign,0,100000;N\\Sign,100000,200000;");
    });
}

TEST_F(SheetGroupWindowTest, ACopyKeepsItsNameAndDeletingAPlacementKeepsItsLabel) {
    // Three placements of one label A and one of B, so that a change to the label can be told from
    // a change to a single placement.
    StoreSheet("Sign", {{"A", 20000, 10000, 1, 1, 20000, 10000, 1, {{0, 0}, {0, 50000}, {0, 100000}}},
                        {"B", 20000, 10000, 1, 1, 20000, 10000, 1, {{50000, 0}}}});
    OpenGroups([&](frmDesigner& window) {
        // A stored group's rename reaches all its placements, in the list and the design.
        std::size_t asked = dialogs->messageBox->Asked().size();
        RenameGroup(window, "B");
        EXPECT_EQ(AskedSince(asked), std::vector<std::string>{"msg027"}) << "another group's name";
        // The refused name leaves the edit open; Escape gives it up before the next rename starts.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        asked = dialogs->messageBox->Asked().size();
        RenameGroup(window, "A");
        EXPECT_EQ(AskedSince(asked), std::vector<std::string>{}) << "its own unchanged name is no error";
        EXPECT_EQ(GroupTexts(window), (std::vector<std::string>{"A", "A", "A", "B"}));
        RenameGroup(window, "F");
        EXPECT_EQ(GroupTexts(window), (std::vector<std::string>{"F", "F", "F", "B"}));
        // The new name must reach the design in memory as well as the table, since both refer to
        // the label by its full name.
        EXPECT_EQ(DesignNames(), "F\\Sign;F\\Sign;F\\Sign;B\\Sign;");
        EXPECT_EQ(Query("SELECT COUNT(*) FROM ElementLabels WHERE LabelName = 'F\\Sign'"), "3;");

        QTest::mouseClick(Button(window, "cmdCopyLabel"), Qt::LeftButton);
        EXPECT_EQ(GroupTexts(window), (std::vector<std::string>{"F", "F", "F", "F", "B"}));
        // The copy shares its label with the original, so the size is locked and the position
        // alone can be entered.
        EXPECT_FALSE(Box(window, 0)->isEnabled()) << "a copy moves only";
        EXPECT_TRUE(Box(window, 4)->isEnabled());
        Groups(window)->setFocus();
        QTest::keyClick(Groups(window), Qt::Key_F2);
        // The list may have no editor left or still hold a hidden one; either means that F2 opened
        // nothing.
        const auto* editor = Groups(window)->findChild<QLineEdit*>();
        EXPECT_TRUE(editor == nullptr || !editor->isVisible()) << "a copy is not renamed";
        // At left 0 and top 5000 the copy overlaps the original, which covers 0 to 10000 from the
        // top. The apply is refused until the left position is moved to 100.00.
        Type(window, 5, "5.00");
        std::size_t before = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdApplyTags"), Qt::LeftButton);
        EXPECT_EQ(AskedSince(before), std::vector<std::string>{"msg041 F"}) << "against its original";
        Type(window, 4, "100.00");
        QTest::mouseClick(Button(window, "cmdApplyTags"), Qt::LeftButton);
        EXPECT_EQ(Query("SELECT COUNT(*) FROM ElementLabels WHERE LabelName = 'F\\Sign'"), "4;");

        // Deleting one placement of four asks, and the label stays for the others.
        ClickGroup(window, 1);
        before = dialogs->messageBox->Asked().size();
        dialogs->messageBox->Then(Messages::IdOk);
        QTest::mouseClick(Button(window, "cmdDeleteLabel"), Qt::LeftButton);
        EXPECT_EQ(AskedSince(before), std::vector<std::string>{"msg035"});
        EXPECT_EQ(Placements(), "F\\Sign,0,0;F\\Sign,0,100000;B\\Sign,50000,0;F\\Sign,100000,5000;");
        // The label row is shared by the three placements that remain, so only the placement may
        // be deleted with the group.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Labels WHERE LabelName = 'F\\Sign'"), "1;");
        EXPECT_EQ(Groups(window)->currentItem(), Groups(window)->topLevelItem(0));
        EXPECT_EQ(DesignNames(), "F\\Sign;F\\Sign;B\\Sign;F\\Sign;");
    });
}

TEST_F(SheetGroupWindowTest, APendingNewGroupIsDeletedWithoutAQuestionAndTheOrderClickIsAChange) {
    StoreSheet("Sign", {{"A", 20000, 10000, 1, 1, 20000, 10000, 1, {{0, 0}}},
                        {"B", 20000, 10000, 1, 1, 20000, 10000, 1, {{50000, 0}}}});
    OpenGroups([&](frmDesigner& window) {
        // A new group left without a name is not stored: its name edit opens again.
        QTest::mouseClick(Button(window, "cmdNewLabel"), Qt::LeftButton);
        // Escape closes the name edit with nothing entered, which leaves the pending group
        // nameless for the apply.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::mouseClick(Button(window, "cmdApplyTags"), Qt::LeftButton);
        // Gives the list a chance to open its editor and move the focus there before the focus is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(Query("SELECT COUNT(*) FROM ElementLabels"), "2;");
        EXPECT_TRUE(Groups(window)->isAncestorOf(QApplication::focusWidget())) << "the name edit";
        RenameGroup(window, "N");
        Type(window, 4, "100.00");
        const std::size_t before = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdDeleteLabel"), Qt::LeftButton);
        // Nothing of the pending group is stored yet, so there is nothing to ask about; a stored
        // group does bring up msg035.
        EXPECT_TRUE(AskedSince(before).empty());
        EXPECT_EQ(GroupTexts(window), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(Box(window, 4)->text().toStdString(), Local("0.00")) << "item 1 shown again";
        EXPECT_TRUE(Enabled(window, "cmdNewLabel"));

        auto* order = window.findChild<QComboBox*>("cmbOrientation");
        order->setFocus();
        // Two Downs lead from the entry of the stored code 1 to the one stored as code 2. Return
        // confirms the choice, which counts as a change like typing in a box.
        QTest::keyClick(order, Qt::Key_Down);
        QTest::keyClick(order, Qt::Key_Down);
        QTest::keyClick(order, Qt::Key_Return);
        EXPECT_FALSE(Enabled(window, "cmdNewLabel")) << "a new order is a change of the group";
        EXPECT_FALSE(Enabled(window, "cmdCopyLabel"));
        QTest::mouseClick(Button(window, "cmdApplyTags"), Qt::LeftButton);
        EXPECT_EQ(Query("SELECT Orientation FROM Labels WHERE LabelName = 'A\\Sign'"), "2;");
    });
}

TEST_F(SheetGroupWindowTest, AStoredElementWithoutGroupsShowsAnEmptyListWhereNewBeginsOne) {
    // An element without placements is a valid state: the tab must open on it with New enabled and
    // nothing to apply.
    StoreSheet("Sign", {});
    OpenGroups([&](frmDesigner& window) {
        EXPECT_TRUE(dialogs->messageBox->Asked().empty()) << "no error box";
        EXPECT_EQ(Groups(window)->topLevelItemCount(), 0);
        EXPECT_TRUE(Enabled(window, "cmdNewLabel"));
        EXPECT_FALSE(Enabled(window, "cmdApplyTags"));
        QTest::mouseClick(Button(window, "cmdNewLabel"), Qt::LeftButton);
        RenameGroup(window, "G");
        Type(window, 0, "10.00");
        Type(window, 1, "10.00");
        QTest::mouseClick(Button(window, "cmdApplyTags"), Qt::LeftButton);
        // The position boxes were left alone, so the group lands at 0,0.
        EXPECT_EQ(Placements(), "G\\Sign,0,0;");
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Elements"), "1;") << "the element was stored before";
    });
}

TEST_F(SheetGroupWindowTest, ANewElementWithSeveralGroupsBeginsWithNewAndIsStoredWithItsFirstGroup) {
    Open(DesignerSheet, "", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        Rename(window, "Multi");
        // The group kind comes before the sheet size here. The tab opens once both are chosen, in
        // whichever order.
        for (const char* option : {"optMultipleGroupsSign", "optDinA3"}) {
            // On the round button itself, which the caption's short text leaves at the left.
            auto* button = window.findChild<QRadioButton*>(option);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        }
        ASSERT_EQ(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 1);
        // Unlike a single-group element, this one starts without any group, so the boxes are empty
        // and locked until New.
        EXPECT_EQ(Groups(window)->topLevelItemCount(), 0);
        EXPECT_TRUE(Enabled(window, "cmdNewLabel"));
        for (const char* name : {"cmdCopyLabel", "cmdDeleteLabel", "cmdApplyTags", "cmdLabelLayout"})
            EXPECT_FALSE(Enabled(window, name)) << name;
        for (int32_t box = 0; box < 8; ++box) {
            EXPECT_FALSE(Box(window, box)->isEnabled()) << box;
            EXPECT_TRUE(Box(window, box)->text().isEmpty()) << box;
        }

        QTest::mouseClick(Button(window, "cmdNewLabel"), Qt::LeftButton);
        RenameGroup(window, "First");
        // 400.00 is 400000 in stored units, against the 297000 across the A3 designer plate.
        Type(window, 0, "400.00"); // wider than the A3 sheet's design area
        Type(window, 1, "10.00");
        std::size_t before = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdApplyTags"), Qt::LeftButton);
        EXPECT_EQ(AskedSince(before), std::vector<std::string>{"msg040"});
        // A new element is stored together with its first accepted group, so a refused apply must
        // leave no row behind.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Elements"), "0;") << "the element stays new";
        Type(window, 0, "40.00");
        QTest::mouseClick(Button(window, "cmdApplyTags"), Qt::LeftButton);
        // The printer and the plate follow from the sheet option chosen at the start.
        EXPECT_EQ(Query("SELECT DeviceType, BasePlateType FROM FixtureIDs"), "Printer A3,DIN A3 Sheet;");
        EXPECT_EQ(Placements(), "First\\Multi,0,0;");
        EXPECT_TRUE(Enabled(window, "cmdNewLabel"));
        before = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
        EXPECT_TRUE(AskedSince(before).empty()) << "nothing is pending after the apply";
        EXPECT_EQ(Entries(window), std::vector<std::string>{"Multi"});
    });
}

TEST_F(SheetGroupWindowTest, TheLayoutIsHandedTheFirstTagAndANewSizeIsStoredOnlyAfterItWasDeleted) {
    StoreSheet("Sign", {{"G", 20000, 10000, 2, 1, 25000, 10000, 1, {{0, 0}}, "Container"}});
    // A marking on the label, so that the end of the test can tell a deleted layout from one that
    // never existed.
    conUser.Execute("INSERT INTO Markings (LabelName, MarkingNo, [Left], [Top], Width, Height)"
                    " VALUES ('G\\Sign', 1, 100, 100, 4000, 2000)");
    std::vector<std::string> opened;
    // Replaces the layout opener with a recorder, so no layout window is needed. The lambda refers
    // to the local vector and must not outlive this test, hence the reset on the last line.
    EndlessSheet::SetTagLayoutOpener(
        [&](const std::string& name, int32_t frameType, int32_t width, int32_t height, int32_t radius) {
            opened.push_back(name + " " + std::to_string(frameType) + " " + std::to_string(width) + " " +
                             std::to_string(height) + " " + std::to_string(radius));
        });
    const auto row = [] { return Query("SELECT LabelType, Width, HDistance FROM Labels"); };
    OpenGroups([&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdLabelLayout"), Qt::LeftButton);
        // The size handed over is that of one tag, 20000 by 10000, not of the whole group, which
        // is two tags wide at a distance of 25000.
        EXPECT_EQ(opened, std::vector<std::string>{"G\\Sign 0 20000 10000 0"});

        // The gap is stored as a distance: 20000 + 8000 = 28000. The tag keeps its size, so its
        // layout still fits and no question is needed.
        EXPECT_TRUE(TypeAndPress(window, 6, Local("8.000").c_str(), "cmdApplyTags").empty())
            << "a gap asks nothing";
        EXPECT_EQ(row(), "Container,20000,28000;");

        dialogs->messageBox->Then(Messages::IdCancel);
        EXPECT_EQ(TypeAndPress(window, 0, Local("30.00").c_str(), "cmdApplyTags"),
                  std::vector<std::string>{"msg120"});
        EXPECT_EQ(row(), "Container,20000,28000;") << "Cancel stores nothing";
        // Cancel stores nothing but leaves the 30.00 in the box as a pending change, which keeps
        // the layout closed.
        EXPECT_FALSE(Enabled(window, "cmdLabelLayout"));
        EXPECT_TRUE(TypeAndPress(window, 0, Local("20.00").c_str(), "cmdApplyTags").empty())
            << "the old size again is no change of size";

        // With OK the markings go, the type falls from Container back to Tag, and the 8.000 gap is
        // kept: 30000 + 8000 = 38000.
        dialogs->messageBox->Then(Messages::IdOk);
        EXPECT_EQ(TypeAndPress(window, 0, Local("30.00").c_str(), "cmdApplyTags"),
                  std::vector<std::string>{"msg120"});
        EXPECT_EQ(row(), "Tag,30000,38000;") << "the layout gone, the new size stored";
        EXPECT_EQ(Query("SELECT COUNT(*) FROM Markings"), "0;");
        EXPECT_TRUE(Enabled(window, "cmdLabelLayout"));
    });
    // Reached even after a failed ASSERT in the callback, since that leaves only the callback.
    EndlessSheet::SetTagLayoutOpener(nullptr);
}

} // namespace
