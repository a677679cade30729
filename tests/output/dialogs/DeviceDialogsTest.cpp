// The device type dialog and the device selection dialog, offscreen.

#include "output/dialogs/OutputDialogs.h"
#include "output/dialogs/frmDevices.h"
#include "output/dialogs/frmSelectDevice.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "shell/ProgramGlobals.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/WhenModalOpens.h"
#include "tests/support/WindowApplication.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The order and the classes matter to the tests below: two plotters, one engraver and one printer
// give three class nodes in that order, and the first plotter is the first device node reached by
// the arrow keys.
const std::vector<std::string> FourTypes = {"Plotter A3", "Plotter A4", "Engraver E2", "Printer Endless"};

// Runs the device type dialog against the global device state, type list and caption tables, which
// are filled before a test body constructs its dialog. The helpers act on the dialog as an
// operator would and read back what the tree, the state and the settings then hold.
class DeviceDialogsTest : public ShellFixture {
protected:
    // The record is reset first, because it is global and a type chosen by an earlier test would
    // otherwise start selected. A test that needs a current or standard type sets it in its body,
    // before it constructs the dialog.
    DeviceDialogsTest() {
        EnsureWindowApplication();
        DeviceState = DeviceStateRecord();
        DeviceTypeList = FourTypes;
        Others.Add("trvDevices", "Device types");
        Others.Add("devPlotter", "Plotter");
        Others.Add("devEngraver", "Engraver");
        Others.Add("devPrinter", "Printer");
        Others.Add("colHdrDevices", "Connected devices");
        ToolTipTexts.Add("trvDevices", "Choose the device type.");
        Captions.Add("frmDevices", "Device type");
        Captions.Add("mnuUseAlways", "Use always");
        Captions.Add("cmdOK", "OK");
        Captions.Add("cmdCancel", "Cancel");
    }
    // The globals outlive the fixture, so they are emptied here for whatever test runs next in the
    // same process.
    ~DeviceDialogsTest() override {
        DeviceState = DeviceStateRecord();
        DeviceTypeList.clear();
    }

    // The match is exact and goes through the whole tree, so "Printer" finds the class node and
    // not "Printer Endless" below it. The result is null when no node has the text.
    static QTreeWidgetItem* Item(frmDevices& dialog, const char* text) {
        const auto found = dialog.trvDevices()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    // Delivers one mouse event at the middle of the item, synchronously, so its handlers have run
    // when this returns. The item needs a place on the screen: show the dialog first, and open the
    // class of a device node, since an item in a closed class has no rectangle.
    static void Mouse(frmDevices& dialog, QTreeWidgetItem* item, QEvent::Type type, Qt::MouseButton button) {
        QWidget* viewport = dialog.trvDevices()->viewport();
        // The rectangle is in viewport coordinates, which is why the event goes to the viewport
        // and not to the tree itself.
        const QPointF at = dialog.trvDevices()->visualItemRect(item).center();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
    // The button is found by its object name, not its caption, and must exist, as the result is
    // used unchecked.
    static void Press(QDialog& dialog, const char* button) {
        dialog.findChild<QPushButton*>(button)->click();
    }
    // Reads the selection and not the current item, because the tree can have a current item while
    // nothing is selected. "none" stands for an empty selection.
    static std::string Selected(frmDevices& dialog) {
        const auto items = dialog.trvDevices()->selectedItems();
        return items.isEmpty() ? "none" : items.front()->text(0).toStdString();
    }
    static bool Bold(QTreeWidgetItem* item) { return item->font(0).bold(); }
    // Reads the settings themselves, so a test can tell the stored standard type from the one held
    // in DeviceState. The result is empty when nothing was stored.
    std::optional<std::string> Stored() const {
        return Settings::Current().Read("Settings", "StdDeviceType");
    }
};

// The two types are in different classes, so that selection and bold type can be told apart. The
// classes found open are the ones that hold them, Plotter and Engraver, while Printer holds
// neither and stays closed.
TEST_F(DeviceDialogsTest, OpensWithTheCurrentTypeSelectedBesideTheBoldStandardType) {
    DeviceState.CurrentDeviceType = "Engraver E2";
    DeviceState.StdDeviceType = "Plotter A3";
    frmDevices dialog;
    dialog.show();
    QTreeWidget* tree = dialog.trvDevices();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Device types");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->text(0), "Plotter");
    EXPECT_EQ(root->child(0)->childCount(), 2);
    EXPECT_EQ(root->child(1)->text(0), "Engraver");
    EXPECT_EQ(root->child(2)->text(0), "Printer");
    EXPECT_EQ(Selected(dialog), "Engraver E2");
    EXPECT_TRUE(Bold(Item(dialog, "Plotter A3")));
    EXPECT_FALSE(Bold(Item(dialog, "Plotter A4")));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->child(0)->isExpanded());
    EXPECT_TRUE(root->child(1)->isExpanded());
    EXPECT_FALSE(root->child(2)->isExpanded());
    EXPECT_EQ(dialog.windowTitle(), "Device type");
    EXPECT_EQ(tree->toolTip(), "Choose the device type.");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

// The standard type goes from Plotter A3 to Plotter A4 by the menu and back to Plotter A3 by
// Cancel, in the state and in the settings. Both start on the same name, so that the way back can
// be checked in both.
TEST_F(DeviceDialogsTest, UseAlwaysFromTheContextMenuThenCancel) {
    Settings::SaveSetting("Settings", "StdDeviceType", "Plotter A3");
    DeviceState.StdDeviceType = "Plotter A3";
    frmDevices dialog;
    dialog.show();
    Mouse(dialog, Item(dialog, "Plotter A4"), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(Selected(dialog), "Plotter A4") << "the right click selects first";
    ASSERT_TRUE(dialog.mnuPopup()->isVisible());
    EXPECT_EQ(dialog.mnuPopup()->actions().front()->text(), "Use always");
    // Triggering the action from code does not close the menu as a click would, so the next line
    // closes it before the dialog is used again.
    dialog.mnuPopup()->actions().front()->trigger();
    dialog.mnuPopup()->close();
    EXPECT_TRUE(Bold(Item(dialog, "Plotter A4")));
    EXPECT_FALSE(Bold(Item(dialog, "Plotter A3")));
    EXPECT_EQ(DeviceState.StdDeviceType, "Plotter A4");
    Press(dialog, "cmdCancel");
    EXPECT_TRUE(dialog.cancelled());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(DeviceState.StdDeviceType, "Plotter A3");
    EXPECT_EQ(Stored(), "Plotter A3");
}

// A class node is not a device type, so "Use always" has nothing to act on there. The press does
// not select the node either.
TEST_F(DeviceDialogsTest, RightClickOnAClassNodeOpensNoMenu) {
    frmDevices dialog;
    dialog.show();
    Mouse(dialog, Item(dialog, "Plotter"), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_FALSE(dialog.mnuPopup()->isVisible());
    EXPECT_EQ(Selected(dialog), "none");
}

// OK treats the two types separately: the standard type picked by the menu is stored, although the
// selected node is no device type and so nothing is chosen and the dialog stays.
TEST_F(DeviceDialogsTest, OkOnAClassNodeStoresTheStandardTypeAndStaysOpen) {
    frmDevices dialog;
    dialog.show();
    // Making the item current also selects it, so the menu action below applies to Plotter A4
    // without the menu being opened.
    dialog.trvDevices()->setCurrentItem(Item(dialog, "Plotter A4"));
    dialog.mnuPopup()->actions().front()->trigger();
    dialog.trvDevices()->setCurrentItem(Item(dialog, "Printer"));
    Press(dialog, "cmdOK");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Stored(), "Plotter A4");
    EXPECT_EQ(DeviceState.ChosenDeviceType, "");
}

// The dialog opens on the current type, so OK at once confirms it. The device name and printer
// name belong to that type and have to survive; a reset on OK would show up as a lost "name" or
// "printer".
TEST_F(DeviceDialogsTest, OkForANewProjectOnTheCurrentTypeChangesNothing) {
    DeviceState.CurrentDeviceType = "Plotter A4";
    DeviceState.CurrentDeviceName = "name";
    DeviceState.CurrentPrinterName = "printer";
    frmDevices dialog;
    dialog.isNewProject = true;
    dialog.show();
    Press(dialog, "cmdOK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.cancelled());
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Plotter A4");
    EXPECT_EQ(DeviceState.CurrentDeviceName, "name");
    EXPECT_EQ(DeviceState.CurrentPrinterName, "printer");
}

TEST_F(DeviceDialogsTest, DoubleClicksCloseOnlyOnADeviceNode) {
    frmDevices dialog;
    dialog.show();
    QTreeWidgetItem* printers = Item(dialog, "Printer");
    // The press has to come first: the tree takes a double click as one only on the item that was
    // pressed last, and treats it as a plain press otherwise.
    Mouse(dialog, printers, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(dialog, printers, QEvent::MouseButtonDblClick, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(printers->isExpanded()) << "a class node opens";
    // The double click above opened the class, which gives this node the visible rectangle that
    // Mouse needs.
    QTreeWidgetItem* endless = Item(dialog, "Printer Endless");
    Mouse(dialog, endless, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(dialog, endless, QEvent::MouseButtonDblClick, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.cancelled());
    EXPECT_EQ(DeviceState.ChosenDeviceType, "Printer Endless");
}

// Every device type is reached by keys from the first opening: arrows, type-ahead at the first try,
// Right to open a class, Enter on a device node as OK; Enter on a class node does not close.
TEST_F(DeviceDialogsTest, TheKeysReachEveryDeviceTypeAtTheFirstTry) {
    // The keys start from the root, which is current though not selected. In the first case Down
    // goes to Plotter, Right opens it and Down reaches Plotter A3. In the second, Right on the
    // open root steps to Plotter, the next Right opens it, and two Downs reach Plotter A4.
    struct Case {
        std::vector<int> keys;
        const char* typed;
        const char* chosen;
    } cases[] = {
        {{Qt::Key_Down, Qt::Key_Right, Qt::Key_Down}, "", "Plotter A3"},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}, "", "Plotter A4"},
        {{}, "Pr", "Printer Endless"},
        {{}, "En", "Engraver E2"},
    };
    for (const auto& c : cases) {
        // Clears what the previous case chose, so that the next dialog starts with no selection,
        // as the check on "none" requires.
        DeviceState = DeviceStateRecord();
        frmDevices dialog;
        dialog.show();
        // Keyboard focus belongs to the active window, and offscreen there is no operator to
        // activate it, so the test does so before it checks the focus.
        QApplication::setActiveWindow(&dialog);
        QTreeWidget* tree = dialog.trvDevices();
        EXPECT_TRUE(tree->hasFocus());
        EXPECT_EQ(Selected(dialog), "none");
        for (const int key : c.keys)
            QTest::keyClick(tree, Qt::Key(key));
        // Type-ahead sees only nodes that are not inside a closed class, so "Pr" stops at Printer
        // and "En" at Engraver. Right then opens the class and Down enters it.
        if (*c.typed != '\0') {
            QTest::keyClicks(tree, c.typed);
            QTest::keyClick(tree, Qt::Key_Return); // on the class node: it stays open
            EXPECT_TRUE(dialog.isVisible()) << c.typed;
            QTest::keyClick(tree, Qt::Key_Right);
            QTest::keyClick(tree, Qt::Key_Down);
        }
        EXPECT_EQ(Selected(dialog), c.chosen);
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << c.chosen;
        EXPECT_FALSE(dialog.cancelled());
        EXPECT_EQ(DeviceState.ChosenDeviceType, c.chosen);
    }
}

// The state is emptied before the dialog exists while the settings hold Plotter A2, so the name
// found at the end can only have been read from the settings. That must hold for Esc as well as
// for closing the window.
TEST_F(DeviceDialogsTest, EscapeAndClosingActAsCancel) {
    for (const bool escape : {true, false}) {
        Settings::SaveSetting("Settings", "StdDeviceType", "Plotter A2");
        DeviceState.StdDeviceType.clear();
        frmDevices dialog;
        dialog.show();
        if (escape) {
            // Sent to the dialog itself, so the result does not depend on which child has the
            // focus.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &key);
        } else {
            dialog.close();
        }
        EXPECT_FALSE(dialog.isVisible()) << escape;
        EXPECT_TRUE(dialog.cancelled()) << escape;
        EXPECT_EQ(DeviceState.StdDeviceType, "Plotter A2") << "the stored name is back";
    }
}

// The name does not begin with its class, unlike the other types here, yet it has to land under
// Engraver. The single child of the root also shows that a class without any type gets no node.
TEST_F(DeviceDialogsTest, RizavuraStandsUnderTheEngravers) {
    DeviceTypeList = {"Engraver E2", "Rizavura D3"};
    frmDevices dialog;
    dialog.show();
    QTreeWidgetItem* root = dialog.trvDevices()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), "Engraver");
    ASSERT_EQ(root->child(0)->childCount(), 2);
    EXPECT_EQ(root->child(0)->child(1)->text(0), "Rizavura D3");
    dialog.trvDevices()->setCurrentItem(root->child(0));
    Press(dialog, "cmdOK");
    EXPECT_TRUE(dialog.isVisible()) << "the class node is not a device type";
}

// Takes over the captions and the reset from the base fixture and adds a list of connected devices
// to choose from.
class SelectDeviceTest : public DeviceDialogsTest {
protected:
    // The items join the list in this order and belong to it, so nothing is freed here. The order
    // fixes the expected positions: KP500 A3 is 1, KP300 A4 is 2 and KE300 A3 is 3. The callers
    // fill the list before they show the dialog.
    static void Fill(frmSelectDevice& dialog) {
        for (const char* name : {"KP500 A3", "KP300 A4", "KE300 A3"})
            new QTreeWidgetItem(dialog.lstDevices(), {name});
    }
};

// The result counts from 1 because 0 means that no device was chosen: the item at index 2 gives 3.
TEST_F(SelectDeviceTest, OkGivesTheOneBasedPosition) {
    frmSelectDevice dialog;
    Fill(dialog);
    dialog.show();
    EXPECT_EQ(dialog.lstDevices()->headerItem()->text(0), "Connected devices");
    // The header gets its final width with the layout and resize events that showing leaves
    // pending, so they are handled before it is measured.
    QApplication::processEvents();
    EXPECT_EQ(dialog.lstDevices()->header()->sectionSize(0), dialog.lstDevices()->viewport()->width())
        << "the device names fill the list: no empty column beside them";
    EXPECT_EQ(dialog.lstDevices()->currentItem(), dialog.lstDevices()->topLevelItem(0))
        << "the first starts selected";
    dialog.lstDevices()->setCurrentItem(dialog.lstDevices()->topLevelItem(2));
    Press(dialog, "cmdOK");
    EXPECT_EQ(dialog.listPtr(), 3);
    EXPECT_FALSE(dialog.isVisible());
}

// The first device starts selected, so one Down reaches the second, and Return accepts it without
// the OK button.
TEST_F(SelectDeviceTest, TheKeysChooseADevice) {
    frmSelectDevice dialog;
    Fill(dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(dialog.lstDevices()->hasFocus());
    QTest::keyClick(dialog.lstDevices(), Qt::Key_Down);
    QTest::keyClick(dialog.lstDevices(), Qt::Key_Return);
    EXPECT_EQ(dialog.listPtr(), 2);
    EXPECT_FALSE(dialog.isVisible());
}

// The device road's dialog opens on the device it proposes, which Enter takes.
TEST_F(SelectDeviceTest, TheProposedDeviceStartsSelected) {
    std::string selected;
    // ChooseDevice does not return until its dialog closes, so the operator's part is set up
    // beforehand. The timer is held here to stay alive during that call, and the callback must end
    // the dialog, or the test would hang.
    std::unique_ptr<QTimer> operatorAtTheDialog(TestSupport::WhenModalOpens(
        "frmSelectDevice",
        [&](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>("lstDevices");
            selected = list->currentItem() != nullptr ? list->currentItem()->text(0).toStdString() : "";
            QTest::keyClick(list, Qt::Key_Return);
        },
        true));
    // The proposal counts from 0 and the result from 1: proposing 2 selects KE300 A3, and taking
    // it returns 3.
    EXPECT_EQ(OutputDialogs::ChooseDevice({"KP500 A3", "KP300 A4", "KE300 A3"}, 2), 3);
    EXPECT_EQ(selected, "KE300 A3");
}

// A first dialog ends with 1 so that the zeros that follow mean something: a position carried over
// from an earlier choice would show up in the next dialog.
TEST_F(SelectDeviceTest, CancelClosingAndEveryLoadGiveZero) {
    {
        frmSelectDevice dialog;
        Fill(dialog);
        dialog.show();
        Press(dialog, "cmdOK");
        EXPECT_EQ(dialog.listPtr(), 1);
    }
    frmSelectDevice cancelled;
    EXPECT_EQ(cancelled.listPtr(), 0) << "reset at load";
    Fill(cancelled);
    cancelled.show();
    Press(cancelled, "cmdCancel");
    EXPECT_EQ(cancelled.listPtr(), 0);
    frmSelectDevice closed;
    Fill(closed);
    closed.show();
    closed.close();
    EXPECT_EQ(closed.listPtr(), 0);
}

TEST_F(SelectDeviceTest, OkWithoutASelectionStaysOpen) {
    frmSelectDevice dialog;
    Fill(dialog);
    dialog.show();
    // This empties the selection but leaves the current item in place, so OK has to go by the
    // selection to find that nothing is chosen.
    dialog.lstDevices()->clearSelection();
    Press(dialog, "cmdOK");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.listPtr(), 0);
}

// The window manager gives fixed dialogs no resize border, which would stand under the buttons
// like an empty status bar.
TEST_F(SelectDeviceTest, BothDeviceDialogsAreFixedInSize) {
    frmDevices types;
    types.show();
    EXPECT_EQ(types.minimumSize(), types.maximumSize());
    frmSelectDevice devices;
    Fill(devices);
    devices.show();
    EXPECT_EQ(devices.minimumSize(), devices.maximumSize());
}

} // namespace
