// The element designer window as the operator meets it: the element page's controls, a new element
// chosen on a support plate or full size, the way to the tag-group page and back, closing, the
// element list with its names, and a stored element's support plate.

#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "data/DesignerState.h"
#include "model/ProjectState.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "platform/settings/UserSettings.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using Strings = std::vector<std::string>;

// Judges by what is painted: the centre pixel must be pure red. The position comes from the image
// and not from the widget, so it holds at other screen scalings too.
bool IsRed(QWidget& window, const char* picture) {
    const QImage image = window.findChild<QWidget*>(picture)->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2) == QColor(255, 0, 0);
}

bool IsGrey(QWidget& window, const char* picture) {
    const QImage image = window.findChild<QWidget*>(picture)->grab().toImage();
    // The white corner tells a grey figure on a white ground from a widget painted grey
    // throughout.
    return image.pixelColor(image.width() / 2, image.height() / 2) == QColor(160, 160, 160) &&
           image.pixelColor(0, 0) == QColor(Qt::white);
}

// Short ways to the element page's controls, shared by the device and stored-element fixtures
// below. The controls are looked up anew at each call, so the helpers work with several windows in
// one test.
class ElementPageTest : public ElementDesignerWindowTest {
protected:
    QTreeWidget* List(QWidget& window) { return Find<QTreeWidget>(window, "lstUserElements"); }
    QComboBox* Plates(QWidget& window) { return Find<QComboBox>(window, "cmbSupportPlates"); }
    // Reads the current row, which must exist. Column 0 holds the name, 1 the plate type, 2 the
    // stored code and 3 the full-size device type.
    std::string Row(QWidget& window, int column) {
        return List(window)->currentItem()->text(column).toStdString();
    }
    // A new element named, on the way given by the option.
    void NewElement(QWidget& window, const QString& name, const char* plateOption) {
        Click(window, "cmdNew");
        TypeName(window, name);
        Click(window, plateOption);
    }
};

// An empty list also disables the material controls, though the engraver designer still shows
// them. The loop runs both kinds because visibility depends on the kind and enabling here does
// not.
TEST_F(ElementPageTest, AnEmptyLibraryOffersOnlyNewAndImport) {
    for (const int32_t kind : {DesignerPlotterElement, DesignerEngraverElement}) {
        auto window = OpenWindow(kind);
        for (const char* name : {"cmdNew", "cmdImport"})
            EXPECT_TRUE(Find<QPushButton>(*window, name)->isEnabled()) << name;
        for (const char* name : {"cmdDelete", "cmdExport", "cmdTransfer", "cmdEdit"})
            EXPECT_FALSE(Find<QPushButton>(*window, name)->isEnabled()) << name;
        for (const char* name : {"fraEngravingMaterial", "cmbEngravingMaterial", "txtThickness"})
            EXPECT_FALSE(Find<QWidget>(*window, name)->isEnabled()) << name;
        // With no element there is nothing to design, so opening the window must leave the project
        // without a base plate.
        EXPECT_TRUE(CurrentProjectRecord().BasePlates.empty()) << "no design base plate";
        const bool engraver = kind == DesignerEngraverElement;
        EXPECT_EQ(Find<QCheckBox>(*window, "chkAllowEngraving")->isVisible(), !engraver);
        EXPECT_EQ(Find<QWidget>(*window, "fraEngravingMaterial")->isVisible(), engraver);
        if (engraver) {
            EXPECT_EQ(Find<QComboBox>(*window, "cmbEngravingMaterial")->currentText(), "material00");
            // The expected depth is formatted with the user's locale, since the decimal sign
            // differs between machines.
            EXPECT_EQ(Find<QLineEdit>(*window, "txtThickness")->text(), QLocale().toString(0.0, 'f', 1));
            const QLabel* unit = Find<QLabel>(*window, "lblMM11");
            ASSERT_NE(unit, nullptr) << "the depth's unit";
            EXPECT_EQ(unit->text(), "lblMillimeter");
            EXPECT_EQ(Find<QTabWidget>(*window, "sstDesigner")->tabText(0), "tabEngraverElements");
        }
        window->close();
    }
    // Closing must clear the flag that OpenWindow set.
    EXPECT_FALSE(DesignerOpen);
}

TEST_F(ElementPageTest, TheTransferCommandFollowsTheMachineSetting) {
    ManufacturerList.Clear();
    ManufacturerList.Add("M1", "1Abel");
    ManufacturerList.Add("M2", "2Bern");
    const struct {
        const char* value; // nullptr: missing
        // The case without a value has to come first: a value once set stays in the machine
        // settings for the later rounds.
        bool shown;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"true", true}, {"abc", false}};
    for (const auto& c : cases) {
        if (c.value != nullptr)
            machine->Set("SOFTWARE\\norvane", "Transfer", c.value);
        auto window = OpenWindow(DesignerPlotterElement);
        EXPECT_EQ(Find<QPushButton>(*window, "cmdTransfer")->isVisibleTo(window.get()), c.shown)
            << (c.value ? c.value : "missing");
        auto* manufacturers = Find<QComboBox>(*window, "cmbManufacturer");
        // The manufacturers are filled in as soon as the value exists, even for "0" or "abc" where
        // the button stays hidden. The value's presence and its truth are two separate conditions.
        ASSERT_EQ(manufacturers->count(), c.value ? 2 : 0) << (c.value ? c.value : "missing");
        if (c.value) {
            // The first character of a stored name is cut off for display: "2Bern" becomes "Bern".
            EXPECT_EQ(manufacturers->itemText(1), "Bern") << "without the priority mark";
        }
        window->close();
    }
    ManufacturerList.Clear();
}

TEST_F(ElementPageTest, ANewSingleGroupElementGoesToItsPageAndBackWithTheCaptionKept) {
    auto window = OpenWindow(DesignerPlotterElement);
    auto* tabs = Find<QTabWidget>(*window, "sstDesigner");
    // Taken before the element is named, as the way to the tag page appends the name to this
    // caption.
    const QString caption = tabs->tabText(1);
    NewElement(*window, "K", "optSelectBasePlateType");
    // Without a device reading the second plate is preselected, which for a plotter stores code
    // 48.
    EXPECT_EQ(Plates(*window)->currentIndex(), 1);
    EXPECT_EQ(Row(*window, 1), "DIN A3 2fach");
    EXPECT_EQ(Row(*window, 2), "48");
    EXPECT_EQ(window->State().groupKind, 0);
    EXPECT_TRUE(IsRed(*window, "pic2Segments"));
    EXPECT_TRUE(IsGrey(*window, "pic1Segment"));
    Click(*window, "optSingleGroup");
    ASSERT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(tabs->isTabEnabled(0));
    EXPECT_EQ(tabs->tabText(1), caption + " K");
    auto* labels = Find<QTreeWidget>(*window, "lstUserLabels");
    ASSERT_EQ(labels->topLevelItemCount(), 1);
    // The group of a single-group element is named after the element itself.
    EXPECT_EQ(labels->topLevelItem(0)->text(0), "K");
    EXPECT_FALSE(labels->isVisibleTo(window.get())) << "one group: the list is hidden";
    EXPECT_TRUE(window->State().newGroupPending);
    EXPECT_FALSE(Find<QPushButton>(*window, "cmdClose")->isVisibleTo(window.get()));

    // The answer must be waiting before the click, because the box opens and is answered within
    // it. No leaves the page without keeping the group.
    dialogs->messageBox->Then(Messages::IdNo);
    Click(*window, "cmdBack");
    EXPECT_EQ(BoxTexts(), Strings{"msg032"}) << "the new group is pending";
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(1), caption);
    // The second trip shows that the name is appended to the bare caption again; a name left over
    // from the first would make it "K K".
    Click(*window, "cmdEdit");
    ASSERT_EQ(tabs->currentIndex(), 1);
    dialogs->messageBox->Then(Messages::IdNo);
    Click(*window, "cmdBack");
    EXPECT_EQ(tabs->tabText(1), caption) << "the name appended once and removed each time";

    // Cancel must stop the close and keep both window and element; the OK queued further down then
    // lets the same call succeed.
    dialogs->messageBox->Then(Messages::IdCancel);
    window->close();
    EXPECT_TRUE(window->isVisible()) << "Cancel on msg031 keeps the new element";
    EXPECT_EQ(BoxTexts().back(), "msg031");
    EXPECT_EQ(List(*window)->topLevelItem(0)->text(0), "K");
    dialogs->messageBox->Then(Messages::IdOk);
    window->close();
    EXPECT_FALSE(window->isVisible());
}

// Plate 130 has rows, so the group kind stays open at -1 until the operator picks an option: 1 for
// a single group, 2 for several. Each case opens its own window, so neither starts with a kind
// already chosen.
TEST_F(ElementPageTest, OnAPlateWithRowsTheFirstWayToTheTagsChoosesTheGroupKind) {
    const struct {
        const char* option;
        int32_t groupKind;
    } cases[] = {{"optSingleGroup", 1}, {"optMultipleGroups", 2}};
    for (const auto& c : cases) {
        auto window = OpenWindow(DesignerPlotterElement);
        NewElement(*window, "R", "optSelectBasePlateType");
        // Clicking a plate's picture has the same effect as choosing the plate in the combo box.
        QTest::mouseClick(Find<QWidget>(*window, "pic4Segments9"), Qt::LeftButton);
        EXPECT_EQ(Plates(*window)->currentIndex(), 2);
        EXPECT_EQ(Row(*window, 2), "130");
        EXPECT_EQ(window->State().groupKind, -1);
        EXPECT_FALSE(Find<QRadioButton>(*window, "optStrips")->isEnabled());
        Click(*window, c.option);
        EXPECT_EQ(window->State().groupKind, c.groupKind) << c.option;
        EXPECT_EQ(CurrentDesignRect.VCount, 9) << "the design area of plate 130";
        const int entries = Find<QTreeWidget>(*window, "lstUserLabels")->topLevelItemCount();
        EXPECT_EQ(entries, c.groupKind == 1 ? 1 : 0) << "several groups start with an empty list";
        // Box 3 takes over the nine rows of the design area for a single group. With several
        // groups no group exists yet, so the box is empty.
        EXPECT_EQ(window->BoxText(3), c.groupKind == 1 ? "9" : "") << "one group spans the nine rows";
        dialogs->messageBox->Then(Messages::IdOk);
        window->close();
    }
}

// A missing setting and an unknown one both fall back to entry 2, the A4 size. As the setting
// stays in place between rounds, the case without one must remain the first.
TEST_F(ElementPageTest, FullSizeFollowsTheStandardDeviceTypeAndPicturesChooseToo) {
    const struct {
        const char* setting; // nullptr: missing
        int32_t kind;
        int entry;
        const char* red;
    } cases[] = {{nullptr, DesignerPlotterElement, 2, "picKp250"},
                 {"Printer A4", DesignerPlotterElement, 2, "picKp250"},
                 {"Plotter A3", DesignerPlotterElement, 1, "picKp500"},
                 {"Rizavura D3", DesignerEngraverElement, 3, "picKe300"}};
    for (const auto& c : cases) {
        if (c.setting)
            Settings::SaveSetting("Settings", "StdDeviceType", c.setting);
        auto window = OpenWindow(c.kind);
        NewElement(*window, "F", "optSelectFullSize");
        EXPECT_EQ(Plates(*window)->currentIndex(), c.entry) << (c.setting ? c.setting : "missing");
        EXPECT_EQ(Row(*window, 1), "FullSize");
        EXPECT_EQ(Row(*window, 2), "0");
        EXPECT_TRUE(IsRed(*window, c.red)) << c.red;
        EXPECT_FALSE(Find<QCheckBox>(*window, "chkAllowEngraving")->isEnabled());
        // Both designers share this picture for entry 0; only the device type it stores differs.
        QTest::mouseClick(Find<QWidget>(*window, "picKp100"), Qt::LeftButton);
        EXPECT_EQ(Plates(*window)->currentIndex(), 0);
        EXPECT_EQ(Row(*window, 3), c.kind == DesignerPlotterElement ? "Plotter Basic" : "Engraver Basic");
        EXPECT_TRUE(IsRed(*window, "picKp100"));
        // The segment pictures belong to the support plates and must not switch a full-size
        // element back to a plate.
        QTest::mouseClick(Find<QWidget>(*window, "pic1Segment"), Qt::LeftButton);
        EXPECT_EQ(Row(*window, 1), "FullSize") << "a segment picture does not choose in full-size mode";
        dialogs->messageBox->Then(Messages::IdOk);
        window->close();
    }
}

// The same second entry stores 50 for the engraver, where the plotter stores 48. The engraver has
// no sixth plate, so its picture must be hidden along with the combo entry.
TEST_F(ElementPageTest, TheEngraverDesignerOffersFivePlatesAndTheSixthStoresTheReadCode) {
    auto engraver = OpenWindow(DesignerEngraverElement);
    NewElement(*engraver, "E", "optSelectBasePlateType");
    EXPECT_EQ(Plates(*engraver)->count(), 5);
    EXPECT_EQ(Row(*engraver, 2), "50");
    EXPECT_FALSE(Find<QWidget>(*engraver, "pic4Segments1")->isVisibleTo(engraver.get()));
    dialogs->messageBox->Then(Messages::IdOk);
    engraver->close();

    auto plotter = OpenWindow(DesignerPlotterElement);
    NewElement(*plotter, "P", "optSelectBasePlateType");
    // Setting the index in code sends the same change signal as a choice by the operator, so the
    // row is updated.
    Plates(*plotter)->setCurrentIndex(5);
    // With no reading the sixth plate stores its own 65536; after a reading it would store the
    // code that was read.
    EXPECT_EQ(Row(*plotter, 2), "65536") << "not read from a device";
    EXPECT_TRUE(Find<QCheckBox>(*plotter, "chkAllowEngraving")->isEnabled());
    dialogs->messageBox->Then(Messages::IdOk);
    plotter->close();
}

// Scripts the plot library's answers. They must be in place before optGetBasePlateType is clicked,
// since that click starts the reading.
class DeviceReadingTest : public ElementPageTest {
protected:
    // One A3 plotter or engraver reporting its fixtures.
    static void OneDevice(int32_t kind, const char* fixtures) {
        // The kind goes into the fifth field. The cases below pair 2 with the engraver designer,
        // and 0 and 1 with the plotter designer.
        ScriptedPlot::Text("PlotterListe_anzeigen",
                           std::string("0;KP500 A3;QS1;3;") + std::to_string(kind) + ";5\n");
        ScriptedPlot::Text("GetPlotterFixtures", fixtures);
    }
};

// Reading 133 selects entry 3 in either designer, yet the plotter stores 132, its own code for
// that plate. Reading 7 matches no plate, so the sixth is selected and keeps the 7.
TEST_F(DeviceReadingTest, TheDevicesFixtureSelectsItsPlateInBothDesigners) {
    const struct {
        int32_t designer;
        int32_t deviceKind;
        const char* fixtures;
        int entry;
        const char* code;
    } cases[] = {{DesignerEngraverElement, 2, "133 0", 3, "133"},
                 {DesignerPlotterElement, 0, "133 0", 3, "132"},
                 {DesignerPlotterElement, 1, "7 0", 5, "7"}};
    for (const auto& c : cases) {
        // Removes the answers of the round before, so the window opens without a scripted device.
        ScriptedPlot::Reset();
        auto window = OpenWindow(c.designer);
        OneDevice(c.deviceKind, c.fixtures);
        NewElement(*window, "D", "optGetBasePlateType");
        EXPECT_EQ(Plates(*window)->currentIndex(), c.entry) << c.fixtures;
        EXPECT_EQ(Row(*window, 2), c.code) << c.fixtures;
        EXPECT_EQ(CurrentPlotter.Index, 0) << "the device stays chosen after a reading";
        dialogs->messageBox->Then(Messages::IdOk);
        window->close();
        // The chosen device lasts as long as the window; afterwards -1 marks that there is none.
        EXPECT_EQ(CurrentPlotter.Index, -1) << "closing forgets it";
    }
}

// A failed opening must leave no half-finished state: the option moves back to the support plates,
// the usual second plate is selected, the device is dropped and the fixture read is 0.
TEST_F(DeviceReadingTest, ADeviceThatCannotBeOpenedFallsBackToTheSupportPlates) {
    auto window = OpenWindow(DesignerPlotterElement);
    OneDevice(1, "128 0");
    // The device is listed, but initialising it reports -4, so the failure comes after the choice
    // and not from an empty list.
    ScriptedPlot::Result("Plotter_initialisieren", 0, -4);
    NewElement(*window, "D", "optGetBasePlateType");
    EXPECT_TRUE(Find<QRadioButton>(*window, "optSelectBasePlateType")->isChecked());
    EXPECT_EQ(Plates(*window)->currentIndex(), 1);
    EXPECT_EQ(CurrentPlotter.Index, -1) << "the device is forgotten";
    EXPECT_EQ(window->State().deviceFixture, 0);
    // Only the count is checked: the fallback must not add a second message to that of the
    // opening.
    EXPECT_EQ(BoxTexts().size(), 1u) << "the opening's own message";
    dialogs->messageBox->Then(Messages::IdOk);
    window->close();
}

TEST_F(DeviceReadingTest, NoDeviceIsReportedAndTheSupportPlatesAreOffered) {
    auto window = OpenWindow(DesignerPlotterElement);
    // An empty device list is a different case from a device that fails: here the designer itself
    // reports msg117 before it falls back.
    ScriptedPlot::Text("PlotterListe_anzeigen", "");
    NewElement(*window, "D", "optGetBasePlateType");
    EXPECT_EQ(BoxTexts(), Strings{"msg117"});
    EXPECT_TRUE(Find<QRadioButton>(*window, "optSelectBasePlateType")->isChecked());
    EXPECT_EQ(Row(*window, 2), "48");
    dialogs->messageBox->Then(Messages::IdOk);
    window->close();
}

// Adds nothing to the page fixture; the separate name groups the tests that begin with elements
// already in the user file.
class StoredElementTest : public ElementPageTest {};

TEST_F(StoredElementTest, EachElementOfTheDesignersClassIsListedOnce) {
    // Two plotter rows and one engraver row: the element must appear once in the plotter's list,
    // not twice, and once in the engraver's as well.
    StoreElement("Two", {"Plotter A3", "Plotter A4", "Engraver A3"}, "DIN A3 2fach", 48);
    StoreElement("Wide", {"Plotter A3"}, "FullSize", 0);
    StoreElement("Riza", {"Rizavura D3"}, "FullSize", 0);
    auto plotter = OpenWindow(DesignerPlotterElement, "Wide");
    QTreeWidget* list = List(*plotter);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Two");
    // Column 3 is filled for full-size elements only and stays empty for one on a support plate.
    EXPECT_EQ(list->topLevelItem(0)->text(3), "");
    EXPECT_EQ(Row(*plotter, 0), "Wide") << "the element the designer was opened for";
    EXPECT_EQ(Row(*plotter, 3), "Plotter A3");
    // The column is hidden from the operator but still holds the device type, which Row reads
    // above.
    EXPECT_TRUE(list->header()->isSectionHidden(3));
    EXPECT_EQ(Find<QLabel>(*plotter, "lblSelectedSupportPlate")->text().toStdString(),
              Others.Text("devPlotterA3"));
    plotter->close();

    auto engraver = OpenWindow(DesignerEngraverElement);
    list = List(*engraver);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Stored last but listed first. Its type name does not begin with "Engraver", so the class
    // cannot be told from that prefix.
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Riza") << "Rizavura D3 is an engraver";
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Two");
    engraver->close();
}

// The group kind of a stored element follows from its labels. "One" and "Many" differ only in the
// seventh value of their label, 1 against 3, and come back as kinds 2 and 1. "Seven" has no labels
// and lies on the sixth plate, which gives 0.
TEST_F(StoredElementTest, AStoredPlateShowsItsCaptionPictureAndGroupKind) {
    StoreElement("One", {"Plotter A3"}, "DIN A3 4fach", 131);
    Store("One", {"G\\One", "Tag", 5000, 6000, 10000, 5000, 1, 1});
    StoreElement("Many", {"Plotter A3"}, "DIN A3 4fach", 131);
    Store("Many", {"G\\Many", "Tag", 5000, 6000, 10000, 5000, 3, 1});
    StoreElement("Seven", {"Plotter A3", "Engraver A3"}, "DIN A3 4fach", 7);
    const struct {
        const char* name;
        const char* caption;
        const char* red;
        int32_t groupKind;
    } cases[] = {{"One", "cmbSupportPlates130", "pic4Segments9", 2},
                 {"Many", "cmbSupportPlates130", "pic4Segments9", 1},
                 {"Seven", "cmbSupportPlates65536", "pic4Segments1", 0}};
    for (const auto& c : cases) {
        auto window = OpenWindow(DesignerPlotterElement, c.name);
        EXPECT_EQ(Find<QLabel>(*window, "lblSelectedSupportPlate")->text(), c.caption) << c.name;
        EXPECT_TRUE(IsRed(*window, c.red)) << c.name;
        EXPECT_EQ(window->State().groupKind, c.groupKind) << c.name;
        EXPECT_FALSE(Plates(*window)->isVisibleTo(window.get()));
        EXPECT_FALSE(Find<QWidget>(*window, "fraBasePlate")->isEnabled());
        // Pictures choose a plate only for a new element. For a stored one the click must leave
        // the picture and the code as they are.
        QTest::mouseClick(Find<QWidget>(*window, "pic1Segment"), Qt::LeftButton);
        EXPECT_TRUE(IsRed(*window, c.red)) << "a stored element's picture click changes nothing";
        // The row shows the code as stored, 131, although caption and picture are those of plate
        // 130.
        EXPECT_EQ(Row(*window, 2), std::to_string(c.name == std::string("Seven") ? 7 : 131));
        auto* allow = Find<QCheckBox>(*window, "chkAllowEngraving");
        // Wrapped in std::string so that the texts are compared; two plain char pointers would
        // compare addresses.
        if (c.name == std::string("Seven")) {
            EXPECT_FALSE(allow->isEnabled());
            EXPECT_FALSE(allow->isChecked()) << "disabled and cleared, though it has engraver rows";
        }
        window->close();
    }
}

// A refused name keeps the editor open and an accepted one closes it. Each round starts with
// FreshBoxes, so the boxes counted belong to that one attempt.
TEST_F(StoredElementTest, NamesAreCheckedWhenTheEditEnds) {
    StoreElement("A", {"Plotter A3"}, "DIN A3 2fach", 48);
    StoreElement("B", {"Plotter A3"}, "DIN A3 2fach", 48);
    auto window = OpenWindow(DesignerPlotterElement, "A");
    QTreeWidget* list = List(*window);
    const struct {
        QString name;
        // "b" is refused because element "B" exists, so names are compared without regard to case.
        Strings boxes;
    } refused[] = {{QString(101, 'x'), {"msg027"}}, {"b", {"msg027"}}, {"it's", {"msg026"}}};
    for (const auto& c : refused) {
        FreshBoxes();
        list->editItem(list->topLevelItem(0), 0);
        TypeName(*window, c.name);
        EXPECT_EQ(BoxTexts(), c.boxes) << c.name.toStdString();
        if (c.boxes.front() == "msg027") {
            EXPECT_EQ(dialogs->messageBox->Asked().front().text, "msg027") << "with 100 for *";
        }
        QLineEdit* editor = Editor(*window, "lstUserElements");
        ASSERT_NE(editor, nullptr) << "the edit goes on";
        // Closes the refused edit, so the next round can open its own; Escape restores the old
        // name.
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle();
        EXPECT_EQ(list->topLevelItem(0)->text(0), "A") << "Escape leaves the edit";
    }
    // Its own name is no other element's: unchanged it ends the edit, in another case it renames.
    for (const QString name : {"A", "a"}) {
        FreshBoxes();
        list->editItem(list->topLevelItem(0), 0);
        TypeName(*window, name);
        EXPECT_TRUE(BoxTexts().empty()) << name.toStdString();
        EXPECT_EQ(Editor(*window, "lstUserElements"), nullptr) << name.toStdString();
        EXPECT_EQ(list->topLevelItem(0)->text(0), name);
    }
    FreshBoxes();
    list->editItem(list->topLevelItem(0), 0);
    // Exactly 100 characters is the longest name taken; the 101 tried above were refused.
    TypeName(*window, QString(100, 'y'));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(list->topLevelItem(0)->text(0), QString(100, 'y'));
    window->close();
}

// A rename has to reach three places: the list, the labels in the user file and the design in
// memory. The design follows only if the file accepted the change, otherwise the two would
// disagree.
TEST_F(StoredElementTest, ARenameReachesTheFileAndTheDesignOnlyWhenItWasStored) {
    StoreElement("A", {"Plotter A3"}, "DIN A3 2fach", 48);
    // The two labels cover both rules: "A\A" changes on both sides of the backslash, "Tag1\A" only
    // after it. Their left edges, 5000 and 50000, fix the order in which the query returns them.
    Store("A", {"A\\A", "Tag", 5000, 5000});
    Store("A", {"Tag1\\A", "Tag", 50000, 5000});
    StoreElement("S", {"Plotter A3"}, "DIN A3 2fach", 48);
    Store("S", {"S1\\S", "Strip", 5000, 5000, 100000, 9000});
    auto window = OpenWindow(DesignerPlotterElement, "A");
    QTreeWidget* list = List(*window);
    list->editItem(list->currentItem(), 0);
    TypeName(*window, "B");
    const auto labelNames = [] {
        Strings names;
        // at() throws when the design has no base plate or segment, so an empty design fails the
        // test instead of reading invalid memory.
        for (const LabelRecord& label : CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels)
            names.push_back(label.LabelName);
        return names;
    };
    const auto storedNames = [](const std::string& element) {
        Strings names;
        // Selected by the new element name, so the result also proves that the label rows moved to
        // that name.
        const Db::Rowset rows = conUser.Query(
            "SELECT LabelName FROM ElementLabels WHERE ElementName = ? ORDER BY [Left]", {element});
        for (size_t row = 0; row < rows.RecordCount(); ++row)
            names.push_back(Db::ToText(rows.At(row, 0)));
        return names;
    };
    EXPECT_EQ(labelNames(), (Strings{"B\\B", "Tag1\\B"}));
    EXPECT_EQ(storedNames("B"), (Strings{"B\\B", "Tag1\\B"}));
    EXPECT_EQ(CurrentProjectRecord().BasePlates.at(0).Segments.at(0).ElementName, "B");

    // Selecting another row loads that element into the design, so labelNames reads the labels of
    // "S" from here on.
    list->setCurrentItem(list->findItems("S", Qt::MatchExactly).front());
    ASSERT_TRUE(window->State().isStripElement);
    list->editItem(list->currentItem(), 0);
    TypeName(*window, "T");
    // For a strip element the name in front of the section number changes too: "S1\S" becomes
    // "T1\T".
    EXPECT_EQ(labelNames(), Strings{"T1\\T"});
    EXPECT_EQ(storedNames("T"), Strings{"T1\\T"});

    // Makes each update of Elements fail from here on, which stands for a file that cannot be
    // written. It needs no removal, because SetUp gives the next test a fresh copy.
    conUser.Execute("CREATE TRIGGER NoRename BEFORE UPDATE ON Elements BEGIN SELECT RAISE(ABORT, 'no'); END");
    list->editItem(list->currentItem(), 0);
    TypeName(*window, "U");
    EXPECT_EQ(labelNames(), Strings{"T1\\T"}) << "a failing rename leaves the design";
    EXPECT_EQ(storedNames("T"), Strings{"T1\\T"});
    // A failed store is treated like a refused name: the editor stays open, and Escape brings back
    // "T".
    QLineEdit* editor = Editor(*window, "lstUserElements");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(list->currentItem()->text(0), "T");
    window->close();
}

// A pending element was never stored, so it is deleted without a question. A stored one asks with
// msg030 each time, and Cancel keeps it.
TEST_F(StoredElementTest, DeletingAsksForAStoredElementAndTheLastLeavesTheAreaCleared) {
    StoreElement("A", {"Plotter A3"}, "DIN A3 2fach", 48);
    auto window = OpenWindow(DesignerPlotterElement);
    Click(*window, "cmdNew");
    TypeName(*window, "N");
    FreshBoxes();
    Click(*window, "cmdDelete");
    EXPECT_TRUE(BoxTexts().empty()) << "the pending element goes unasked";
    ASSERT_EQ(List(*window)->topLevelItemCount(), 1);
    // After the pending row is gone the stored element must be current again, as the next Delete
    // acts on the current row.
    EXPECT_EQ(Row(*window, 0), "A");
    EXPECT_FALSE(window->State().isNewElement);

    dialogs->messageBox->Then(Messages::IdCancel);
    Click(*window, "cmdDelete");
    EXPECT_EQ(List(*window)->topLevelItemCount(), 1);
    dialogs->messageBox->Then(Messages::IdOk);
    Click(*window, "cmdDelete");
    // Two entries, one for the cancelled attempt and one for the confirmed.
    EXPECT_EQ(BoxTexts(), (Strings{"msg030", "msg030"}));
    EXPECT_EQ(List(*window)->topLevelItemCount(), 0);
    // Looks in the user file itself, since an empty list alone would not prove that the record was
    // deleted.
    EXPECT_TRUE(
        Database::GetStringValue(conUser, "Elements", "ElementName", {"ElementName = ?", {"A"}}).empty());
    EXPECT_FALSE(Find<QLabel>(*window, "lblSelectedSupportPlate")->isVisibleTo(window.get()));
    // With the last element gone the area must not keep showing its plate: the label is hidden,
    // the combo box is empty and disabled, and the picture turns grey.
    EXPECT_EQ(Plates(*window)->count(), 0);
    EXPECT_FALSE(Plates(*window)->isEnabled());
    EXPECT_TRUE(IsGrey(*window, "pic2Segments"));
    window->close();
}

// Back compares the boxes with the stored state and asks msg032 only when they differ. Loading and
// formatting the values must therefore not count as a change.
TEST_F(StoredElementTest, GoingBackAsksOnlyAboutAChange) {
    StoreElement("A", {"Plotter A3"}, "DIN A3 2fach", 48);
    Store("A", {"A\\A", "Tag", 5000, 5000, 10000, 5000, 2, 1, 12000, 6000});
    auto window = OpenWindow(DesignerPlotterElement);
    auto* tabs = Find<QTabWidget>(*window, "sstDesigner");
    Click(*window, "cmdEdit");
    ASSERT_EQ(tabs->currentIndex(), 1);
    // Lengths are stored in thousandths of a millimetre: the width 10000 is shown as 10.00.
    EXPECT_EQ(window->BoxText(0), QLocale().toString(10.0, 'f', 2).toStdString());
    // Box 6 shows the gap between labels and not the stored step: 12000 - 10000 = 2000, shown as
    // 2.000.
    EXPECT_EQ(window->BoxText(6), QLocale().toString(2.0, 'f', 3).toStdString());
    Click(*window, "cmdBack");
    EXPECT_TRUE(BoxTexts().empty()) << "nothing changed";
    EXPECT_EQ(tabs->currentIndex(), 0);

    Click(*window, "cmdEdit");
    auto* width = Find<QLineEdit>(*window, "txtParameter0");
    width->setFocus();
    // Neither Tab nor Return follows, so Back has to notice a text whose edit was never ended.
    QTest::keyClicks(width, "12");
    // Cancel stays on the page with the typed text in place, which is why the second Back can ask
    // again and be answered with No.
    dialogs->messageBox->Then(Messages::IdCancel);
    Click(*window, "cmdBack");
    EXPECT_EQ(BoxTexts(), Strings{"msg032"});
    EXPECT_EQ(tabs->currentIndex(), 1) << "Cancel stays";
    dialogs->messageBox->Then(Messages::IdNo);
    Click(*window, "cmdBack");
    EXPECT_EQ(tabs->currentIndex(), 0) << "No discards";
    window->close();
}

} // namespace
