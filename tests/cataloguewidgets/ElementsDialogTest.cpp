// The catalogue dialog and the element information window, offscreen.

#include "cataloguewidgets/frmElementInfo.h"
#include "cataloguewidgets/frmElements.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectLifecycle.h"
#include "platform/settings/UserSettings.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Builds the real dialogs on the catalogue files, so widgets, rules and stored settings are tested
// together. The widgets are found by their object names, which makes those names part of what the
// tests rely on.
class ElementsDialogTest : public CatalogueFilesTest {
protected:
    static void SetUpTestSuite() { EnsureWindowApplication(); }
    void SetUp() override {
        // The manufacturer list is shared by the whole program. It is cleared first so that
        // entries of an earlier test do not appear as tree nodes.
        ModelTest::SetUp();
        ManufacturerList.Clear();
        ManufacturerList.Add("Kelvara", "+Kelvara");
        ManufacturerList.Add("Zanthe", "-Zanthe");
        UseCatalogue(1);
    }
};

TEST_F(ElementsDialogTest, TheTreeAndTheOptionsShowTheRulesState) {
    frmElements dialog(false);
    auto* tree = dialog.findChild<QTreeWidget*>("trvManufacturers");
    auto* list = dialog.findChild<QTreeWidget*>("lstElements");
    auto* showAll = dialog.findChild<QCheckBox*>("chkShowAll");
    ASSERT_TRUE(tree && list && showAll);
    EXPECT_TRUE(showAll->isChecked());
    EXPECT_FALSE(showAll->isEnabled());
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Catalogue");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->text(0), "Kelvara");
    // Not loaded yet: no expand mark.
    EXPECT_EQ(root->child(0)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    EXPECT_EQ(list->columnWidth(0), 2 * list->width());

    tree->setCurrentItem(root->child(0));
    // The root is fetched again because choosing a node loads its groups, and the dialog may
    // rebuild the tree while doing so. An item pointer from before the selection must not be
    // relied on.
    root = tree->topLevelItem(0);
    EXPECT_EQ(root->child(0)->childCount(), 2);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    tree->setCurrentItem(root->child(0)->child(1)); // Rails
    ASSERT_GE(list->topLevelItemCount(), 3);
    // Folder items and elements share this list. The third row is an element, so OK closes the
    // dialog with K4 instead of opening a folder.
    list->setCurrentItem(list->topLevelItem(2));
    dialog.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Rules().elementName, "K4");
    EXPECT_EQ(dialog.Rules().manufacturerName, "Kelvara");
}

// The operator reaches an element with the keys alone: arrows and type-ahead choose tree nodes, Tab
// goes to the list, Enter opens a folder item and takes an element.
TEST_F(ElementsDialogTest, TheKeysAloneWalkToAnElementAndTakeIt) {
    frmElements dialog(false);
    // Focus and Tab work only in a shown, active window, so both steps come before the first key.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* tree = dialog.findChild<QTreeWidget*>("trvManufacturers");
    auto* list = dialog.findChild<QTreeWidget*>("lstElements");
    tree->setFocus();
    const auto current = [](QTreeWidget* view) {
        return view->currentItem() ? view->currentItem()->text(0).toStdString() : std::string();
    };
    EXPECT_EQ(current(tree), "Catalogue"); // the focus starts on the root
    QTest::keyClick(tree, Qt::Key_Down);   // Kelvara: its groups load and the list follows
    EXPECT_EQ(current(tree), "Kelvara");
    EXPECT_EQ(list->topLevelItemCount(), 2);
    // The two letters arrive as separate key presses. The tree has to join them into the prefix
    // "Ra" and must not start a new search at "a".
    QTest::keyClicks(tree, "Ra"); // type-ahead, at the first try
    EXPECT_EQ(current(tree), "Rails");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Small");

    QTest::keyClick(&dialog, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(current(list), "Small");     // the focus starts on the first item
    // Enter has two meanings here. On a folder item it must not reach the OK button, which is why
    // the dialog is checked to be still visible.
    QTest::keyClick(list, Qt::Key_Return); // the folder item opens in the tree
    EXPECT_EQ(current(tree), "Small");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The list was filled again when the folder opened, so Down makes its single element the
    // current one before Enter takes it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Rules().elementName, "K2");
    EXPECT_EQ(dialog.Rules().manufacturerName, "Kelvara");
}

TEST_F(ElementsDialogTest, TheSplitterIsLimitedAndStoredAndRestoredExactly) {
    // Stored before the dialog is built, because the position is restored on opening. 1500 lies
    // below the drag minimum of 2000 and is still kept.
    Settings::SaveSetting("Settings", "Split", "1500");
    {
        frmElements dialog(false);
        EXPECT_EQ(dialog.SplitPosition(), 1500); // restored as stored, without the drag limits
        // Dragging is limited at both ends: 100 becomes 2000 and 99999 becomes 8110, while 6000
        // lies between them and stays as it is.
        dialog.DragSplitter(100);
        EXPECT_EQ(dialog.SplitPosition(), 2000);
        dialog.DragSplitter(99999);
        EXPECT_EQ(dialog.SplitPosition(), 8110);
        dialog.DragSplitter(6000);
        dialog.reject();
    }
    EXPECT_EQ(Settings::GetSetting("Settings", "Split", ""), "6000");
    frmElements again(false);
    EXPECT_EQ(again.SplitPosition(), 6000);
    // Opening and closing without a drag must write back the same number, otherwise the splitter
    // would creep a little with each use.
    again.close();
    EXPECT_EQ(Settings::GetSetting("Settings", "Split", ""), "6000");
}

TEST_F(ElementsDialogTest, TheInformationWindowIsAYellowNoteClosedByItsDefaultButton) {
    // The caption is registered before the window is built, so that the button can take its text
    // from it.
    Captions.Add("cmdOK", "OK");
    frmElementInfo window("Read the notes.");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.findChild<QLabel*>("lblElementInfo")->text(), "Read the notes.");
    auto* ok = window.findChild<QPushButton*>("cmdOK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->x() + ok->width() / 2, window.width() / 2);
    ok->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

} // namespace
