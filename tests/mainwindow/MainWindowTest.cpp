// The main window offscreen: its controls and surfaces, the load's menus, the commands through their
// actions with recording neighbours, the print and paste commands, the options, and the exit.

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/Explorer.h"
#include "mainwindow/WindowNeighbours.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "platform/clipboard/BusyClipboard.h"
#include "platform/registry/ProgramFolder.h"
#include "platform/settings/UserSettings.h"
#include "platform/shell/RecordingDesktopShell.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace {

// Runs the main window's commands through its real actions and compares what they ask of the rest
// of the program. RecordingWindows and OutputNeighbours replace the other windows and the output
// devices and write calls as text into lists; a test clears the lists, triggers an action and
// checks them. Window() builds the window on its first call, so texts and settings it should read
// while loading are put in place before. The projects, the selection and the copied markings are
// globals shared by window and tests. BinDir is the folder whose data files two tests need.
const std::filesystem::path BinDir = NORVANE_BIN_DIR;

// Every window and view call the commands make, as text.
class RecordingWindows : public QuietWindows {
public:
    // In the order of the calls, so comparing the whole list checks the sequence as well as the
    // content.
    std::vector<std::string> calls;
    // A number that turns up again in the expected "SelectPlotter 42 ...", which shows that the
    // code found for the device list is the one passed on.
    int32_t typeCode = 42;
    void Record(std::string call) { calls.push_back(std::move(call)); }
    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    // A selection of tags takes and holds texts.
    MainWindow::SelectionKinds CurrentSelectionKinds() override {
        MainWindow::SelectionKinds kinds;
        // Both kinds follow the global SelectedTagCount, so AddSelectedLabel is enough to make the
        // selection take a paste.
        kinds.insertable = kinds.editable = SelectedTagCount > 0;
        return kinds;
    }
    void HighlightTagLines() override { Record("HighlightTagLines"); }
    void HighlightEndlessLines() override { Record("HighlightEndlessLines"); }
    void HighlightStripLines() override { Record("HighlightStripLines"); }
    void HighlightStripLinesForPaste() override { Record("HighlightStripLinesForPaste"); }
    void SetTagHighlights() override { Record("SetTagHighlights"); }
    void SetTagHighlightsOff() override { Record("SetTagHighlightsOff"); }
    void AlignPicture(int32_t alignment) override { Record("AlignPicture " + std::to_string(alignment)); }
    void MirrorPicture(bool alongX) override { Record(alongX ? "MirrorPicture x" : "MirrorPicture y"); }
    int32_t DeviceListTypeCode(const std::string& deviceType, const std::string& basePlateName) override {
        Record("DeviceListTypeCode " + deviceType + " / " + basePlateName);
        return typeCode;
    }
    void SetupOutputFlags() override { Record("SetupOutputFlags"); }
    void PlotProject() override { Record("PlotProject"); }
    void EngraveProject() override { Record("EngraveProject"); }
    void PrintProject() override { Record("PrintProject"); }
    void OpenDesigner(const std::string& name) override {
        // DesignerKind is a global read at this moment, so the text proves that the command had
        // set it before opening the designer.
        Record("OpenDesigner " + std::to_string(DesignerKind) + " '" + name + "'");
    }
};

// Adds the output device's calls to the list of the base class, so they stand in one sequence with
// calls such as RefreshView.
class OutputNeighbours : public RecordingNeighbours {
public:
    // False plays the operator who leaves the device selection without choosing one.
    bool deviceChosen = true;
    bool SelectPlotter(int32_t type, int32_t kind, int32_t mask, bool quiet) override {
        calls.push_back("SelectPlotter " + std::to_string(type) + " " + std::to_string(kind) + " " +
                        std::to_string(mask) + (quiet ? " quiet" : ""));
        return deviceChosen;
    }
    bool InitializePlotter() override {
        calls.push_back("InitializePlotter");
        return true;
    }
    void ResetPlotter() override { calls.push_back("ResetPlotter"); }
};

class MainWindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureWindowApplication();
        ModelNeighbours::Install(output);
        InstallWindows(windows);
        MarkingsCopy = {};
        Clipboard::Install(clipboard);
    }
    void TearDown() override {
        // Destroyed while the test doubles are still installed, because it may call them on its
        // way out.
        window.reset();
        MainWindow::Install({});
        Clipboard::Install(nullptr);
        ModelTest::TearDown();
    }
    // Builds the window on the first call and hands out the same one afterwards. After
    // window.reset() the next call builds a new one, which is how a test plays a restart. Its
    // loading reads the texts and settings of that moment.
    frmQuillenstrand& Window() {
        if (!window)
            window = std::make_unique<frmQuillenstrand>();
        return *window;
    }
    void Trigger(QAction* action) {
        // ASSERT_NE leaves only this method, so a null action is reported without a crash and the
        // test goes on.
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    // The node of the project tree at the depth (0 the root), the first of each level on the way, in
    // the tree as the window shows the projects.
    QTreeWidgetItem* TreeNode(int depth) {
        if (!Projects.empty())
            Window().ProjectTree().BuildTree(false, true);
        // The explorer has to be on and the window shown at a real size, because RightClick later
        // needs the place of the node on screen.
        Window().SetChecked("mnuShowProjectExplorer", true);
        Window().ShowExplorer(true);
        Window().resize(900, 700);
        Window().show();
        auto* tree = Window().findChild<QTreeWidget*>("trvProjects");
        QTreeWidgetItem* node = tree != nullptr ? tree->topLevelItem(0) : nullptr;
        // Ends with nullptr when a level has no node, so the caller checks the result.
        for (int level = 0; level < depth && node != nullptr; ++level)
            node = node->child(0);
        return node;
    }
    // The tree's menu as a right click on the node shows it.
    QMenu* RightClick(QTreeWidgetItem& node) {
        QMenu* shown = nullptr;
        // The runner writes into a variable of this call, so it is good only until the method
        // returns; a later right click needs a runner of its own. popup returns at once, where
        // exec would hold the test until the menu closes.
        Window().SetContextMenuRunner([&shown](QMenu& menu, QPoint at) {
            shown = &menu;
            menu.popup(at);
        });
        auto* tree = node.treeWidget();
        // visualItemRect is in coordinates of the viewport, so the node has to be scrolled into
        // view and the click goes to the viewport, not to the tree.
        tree->scrollToItem(&node);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(&node).center());
        return shown;
    }
    // A click on the item of the menu shown.
    static void Pick(QMenu& menu, QAction* item) {
        ASSERT_NE(item, nullptr);
        // A click on an item that is hidden, disabled or in another menu would do nothing, and the
        // test would blame the command.
        ASSERT_TRUE(menu.actions().contains(item)) << item->objectName().toStdString();
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << item->objectName().toStdString();
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
    }
    std::shared_ptr<OutputNeighbours> output = std::make_shared<OutputNeighbours>();
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<Clipboard::BusyClipboard> clipboard = std::make_shared<Clipboard::BusyClipboard>();
    std::unique_ptr<frmQuillenstrand> window;
};

TEST_F(MainWindowTest, TheToolbarKeepsItsPositionsAndThePasteButtonItsDropDown) {
    const auto& positions = Window().ToolbarPositions();
    ASSERT_EQ(positions.size(), 26U);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Positions counted from 1: separators stand at 5, 8, 15, 19, 22, 24 and 26, as many as
        // the toolbar design has.
        const bool separator = i + 1 == 5 || i + 1 == 8 || i + 1 == 15 || i + 1 == 19 || i + 1 == 22 ||
                               i + 1 == 24 || i + 1 == 26;
        EXPECT_EQ(positions[i]->isSeparator(), separator) << i + 1;
    }
    QAction* paste = Window().ToolbarAction("btnPaste");
    ASSERT_NE(paste->menu(), nullptr);
    ASSERT_EQ(paste->menu()->actions().size(), 2);
    EXPECT_EQ(paste->menu()->actions()[0]->objectName(), "btnPasteFromClipboard");
    EXPECT_EQ(paste->menu()->actions()[1]->objectName(), "btnInsertWithParameter");
    auto* toolbar = Window().findChild<QToolBar*>("tlbApplicationToolbar");
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(paste));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(MainWindowTest, EveryContextItemRunsTheCommandOfItsMenuTwin) {
    const std::pair<const char*, const char*> cases[] = {
        {"AlignLeft", "AlignPicture 0"}, {"AlignCenter", "AlignPicture 2"}, {"AlignRight", "AlignPicture 1"},
        {"MirrorX", "MirrorPicture x"},  {"MirrorY", "MirrorPicture y"},
    };
    for (const auto& [item, call] : cases) {
        // The twins differ only in their prefix, mnuAlignLeft and popupAlignLeft, and must lead to
        // the same single call.
        for (const std::string surface : {"mnu", "popup"}) {
            windows->calls.clear();
            const std::string name = surface + item;
            Trigger(surface == "mnu" ? Window().MenuBarAction(name) : Window().PopupAction(name));
            EXPECT_EQ(windows->calls, std::vector<std::string>{call}) << name;
        }
    }
}

TEST_F(MainWindowTest, DesignerItemsChooseTheirKindAndTheHelpButtonDoesNothing) {
    // Two items open the same kind 2. The menu hands over no name, which the expected text shows
    // as empty quotes.
    const std::pair<const char*, int> cases[] = {
        {"mnuElementDesignerPl", 1}, {"mnuElementDesignerEn", 2}, {"mnuDesignerEn", 2},
        {"mnuSheetDesigner", 4},     {"mnuEndlessDesigner", 8},
    };
    for (const auto& [item, kind] : cases) {
        windows->calls.clear();
        Trigger(Window().MenuBarAction(item));
        EXPECT_EQ(windows->calls, std::vector<std::string>{"OpenDesigner " + std::to_string(kind) + " ''"})
            << item;
    }
    windows->calls.clear();
    output->calls.clear();
    // btnHelp has no row in the command table, so neither list may gain a call.
    Trigger(Window().ToolbarAction("btnHelp"));
    EXPECT_TRUE(windows->calls.empty());
    EXPECT_TRUE(output->calls.empty());
}

TEST_F(MainWindowTest, NewProjectFromTheMenuAsksForTheDeviceAndTheButtonTakesTheLastOne) {
    Window();
    DeviceTypeListForTest({"Plotter A3", "Plotter A4"});
    // With a device chosen earlier and present in the list, the toolbar button goes ahead without
    // the dialog.
    DeviceState.ChosenDeviceType = "Plotter A3";
    Trigger(Window().ToolbarAction("btnNew"));
    EXPECT_FALSE(output->Called("DevicesDialog"));
    output->calls.clear();
    Trigger(Window().MenuBarAction("mnuNewProject"));
    EXPECT_TRUE(output->Called("DevicesDialog"));
    output->calls.clear();
    // The tree shows once a project is open.
    AddProjectWithPlate("Plotter A3", 1);
    QTreeWidgetItem* root = TreeNode(0);
    ASSERT_NE(root, nullptr);
    // The third way to the command, with real mouse clicks: the tree's menu asks for the device as
    // the menu bar does.
    QMenu* menu = RightClick(*root);
    ASSERT_NE(menu, nullptr) << "a right click on the tree's root shows no menu";
    Pick(*menu, Window().TreeMenuAction("trvMenuNewProject"));
    EXPECT_TRUE(output->Called("DevicesDialog"));
}

// The two lists come from separate recorders, so each is checked for its own order, but not how
// the calls of one fall between those of the other.
struct PrintCase {
    std::string deviceType;
    std::vector<std::string> windowCalls;
    std::vector<std::string> modelCalls;
};

TEST_F(MainWindowTest, PrintChoosesTheDialogByDeviceClassAndForgetsTheDevice) {
    Window();
    // The device class picks the path: an engraver asks for kind 2, a plotter for kind 1, both
    // with the type code 42 and the mask -1, and the plotter is reset afterwards. A printer asks
    // for no device at all. SetTagHighlightsOff ends the window calls on each path.
    const PrintCase cases[] = {
        {"Rizavura D3",
         {"SetTagHighlights", "SetupOutputFlags", "DeviceListTypeCode Rizavura D3 / talvo kp/ke fullsize",
          "EngraveProject", "SetTagHighlightsOff"},
         {"SelectPlotter 42 2 -1", "InitializePlotter", "ResetPlotter", "RefreshView"}},
        {"Plotter A4",
         {"SetTagHighlights", "SetupOutputFlags", "DeviceListTypeCode Plotter A4 / talvo kp/ke fullsize",
          "PlotProject", "SetTagHighlightsOff"},
         {"SelectPlotter 42 1 -1", "InitializePlotter", "ResetPlotter", "RefreshView"}},
        {"Printer A4",
         {"SetTagHighlights", "SetupOutputFlags", "PrintProject", "SetTagHighlightsOff"},
         {"RefreshView"}},
    };
    for (const PrintCase& c : cases) {
        ResetProjectState();
        AddProjectWithPlate(c.deviceType, 1).BasePlates[0].BasePlateName = "talvo kp/ke fullsize";
        Window().EnableMenuItems();
        windows->calls.clear();
        output->calls.clear();
        Trigger(Window().ToolbarAction("btnPrintProject"));
        EXPECT_EQ(windows->calls, c.windowCalls) << c.deviceType;
        EXPECT_EQ(output->calls, c.modelCalls) << c.deviceType;
    }
}

TEST_F(MainWindowTest, ADeclinedQuestionOrNoDeviceOpensNoOutputDialog) {
    Window();
    ProjectRecord& project = AddProjectWithPlate("Plotter A4", 1);
    LabelRecord label;
    label.LabelName = "L";
    label.LabelType = "Tag";
    label.HasMarkings = FlagTrue;
    MarkingRecord marking;
    // A filled marking that does not match is what raises the question before printing.
    marking.Matching = FlagFalse;
    marking.Filled = FlagTrue;
    label.Markings.push_back(marking);
    project.BasePlates[0].Segments[0].ElementName = "E";
    project.BasePlates[0].Segments[0].Labels.push_back(label);
    MessageTexts.Add("msg086", "Not every text fits.");
    Window().EnableMenuItems();
    // Then sets the answer the next box gets. On Cancel the command stops before a device is
    // selected, yet the highlights are taken back.
    dialogs->messageBox->Then(Messages::IdCancel);
    Trigger(Window().MenuBarAction("mnuPrintProject"));
    EXPECT_FALSE(windows->Called("PlotProject"));
    EXPECT_FALSE(output->Called("SelectPlotter 42 1 -1"));
    EXPECT_TRUE(windows->Called("SetTagHighlightsOff"));
    output->calls.clear();
    // The second run gets past the question but no device is chosen: nothing is plotted and the
    // plotter is still reset. windows->calls was not cleared, so the check for PlotProject covers
    // both runs.
    output->deviceChosen = false;
    dialogs->messageBox->Then(Messages::IdOk);
    Trigger(Window().MenuBarAction("mnuPrintProject"));
    EXPECT_FALSE(windows->Called("PlotProject"));
    EXPECT_TRUE(output->Called("ResetPlotter"));
}

TEST_F(MainWindowTest, TheMirroredPasteLeavesTheClipboardAsCopied) {
    // Added before the first Window(), which makes one mirror item for each character: index 0 is
    // "/", index 1 is "-".
    Captions.Add("mnuMirrorChars", "/-");
    AddProjectWithPlate("Plotter A3", 1);
    MarkingsCopy.Count = 1;
    MarkingsCopy.DeviceType = "Plotter A3";
    MarkingsCopy.Formats.resize(1);
    MarkingsCopy.Formats[0].LineCount = 1;
    MarkingsCopy.Lines = {MarkingLines{"AB/CD"}};
    Trigger(Window().MenuBarAction("mnuMirrorChars", 0));
    // Mirrored at "/" the line reads "CD/AB", but that is only for the text pasted: the copy has
    // to read "AB/CD" afterwards, or the next paste would start from turned halves.
    EXPECT_EQ(MarkingsCopy.Lines[0][0], "AB/CD");
    Trigger(Window().PopupAction("popupMirrorChars", 1));
    EXPECT_EQ(MarkingsCopy.Lines[0][0], "AB/CD");
}

// One segment holding a label of the type, its first marking current and SelectedTagCount 1.
void AddSelectedLabel(ProjectRecord& project, const std::string& labelType, bool hasLayout) {
    LabelRecord label;
    label.LabelName = "L";
    label.LabelType = labelType;
    label.HasLayout = ToFlag(hasLayout);
    // Three tags with only one selected, so a paste has room to widen the selection.
    label.Markings.resize(3);
    label.TagPositions.resize(3);
    SegmentRecord& segment = project.BasePlates[0].Segments[0];
    segment.ElementName = "E";
    segment.Labels = {label};
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    SelectedTagCount = 1;
}

TEST_F(MainWindowTest, APasteIntoOneTagWidensTheSelectionByTheLabelsFamily) {
    struct Case {
        const char* labelType;
        bool hasLayout;
        int32_t copied;
        const char* item;
        const char* widened; // "" = none
    };
    // With parameters, the cases with two or three copied markings widen the selection and the one
    // with a single marking does not. The clipboard paste widens with a single copied marking too.
    // The label type picks the call: Tag, Endless or Strip, and Strip has a variant of its own for
    // the clipboard paste.
    const Case cases[] = {
        {"Tag", true, 2, "mnuInsertWithParameter", "HighlightTagLines"},
        {"Endless", false, 3, "mnuInsertWithParameter", "HighlightEndlessLines"},
        {"Strip", false, 3, "mnuInsertWithParameter", "HighlightStripLines"},
        {"Tag", true, 1, "mnuInsertWithParameter", ""},
        {"Strip", false, 1, "mnuPasteFromClipboard", "HighlightStripLinesForPaste"},
        {"Tag", true, 1, "mnuPasteFromClipboard", "HighlightTagLines"},
    };
    clipboard->SetText("A\r\nB");
    for (const Case& c : cases) {
        ResetProjectState();
        AddSelectedLabel(AddProjectWithPlate("Plotter A3", 1), c.labelType, c.hasLayout);
        MarkingsCopy.Count = c.copied;
        MarkingsCopy.DeviceType = "Plotter A3";
        MarkingsCopy.Formats.assign(static_cast<size_t>(c.copied), MarkingFormat{});
        MarkingsCopy.Lines.assign(static_cast<size_t>(c.copied), MarkingLines{});
        Window().EnableMenuItems();
        windows->calls.clear();
        Trigger(Window().MenuBarAction(c.item));
        const auto widened =
            std::find_if(windows->calls.begin(), windows->calls.end(),
                         [](const std::string& call) { return call.starts_with("Highlight"); });
        EXPECT_EQ(widened == windows->calls.end() ? std::string() : *widened, c.widened)
            << c.item << " " << c.labelType << " " << c.copied;
    }
}

TEST_F(MainWindowTest, AClipboardWithoutTextIsReported) {
    MessageTexts.Add("msg098", "No text");
    AddSelectedLabel(AddProjectWithPlate("Plotter A3", 1), "Tag", true);
    Window().EnableMenuItems();
    EXPECT_FALSE(Window().ToolbarAction("btnPasteFromClipboard")->isEnabled());
    // The clipboard may lose its text between the menu state and the command.
    MainWindow::RunCommand(Window(), *MainWindow::FindToolbarCommand("btnPaste"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No text"});
    EXPECT_TRUE(windows->calls.empty());
}

TEST_F(MainWindowTest, AnUnreachableUpdateServerReportsNoUpdate) {
    MessageTexts.Add("msg003", "No update");
    Trigger(Window().MenuBarAction("mnuCheckForUpdates"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No update"});
}

// A symbol chart's item is enabled only when its chart lies in the program folder, and the menu state of
// an open project leaves it so; the item opens its chart.
TEST_F(MainWindowTest, SymbolChartsThatAreNotShippedAreDisabled) {
    // Written into the folder of the test program itself, so it has to be removed again at the
    // end. It is the only chart made here, so the other three items are expected to be disabled.
    const std::filesystem::path chart = Registry::ExecutableFolder() / "Symbols_2.pdf";
    std::ofstream(chart) << "%PDF-1.4\n";
    auto shell = std::make_unique<Shell::RecordingDesktopShell>();
    // Kept from before the move; used only until Install(nullptr) below, so the opened files are
    // checked ahead of it.
    auto* recorded = shell.get();
    Shell::Install(std::move(shell));
    AddProjectWithPlate("Plotter A3", 1);
    Window().EnableMenuItems();
    for (const char* item : {"mnuSymbols1", "mnuSymbols2", "mnuIEC60417Symbols", "mnuChineseSymbols"}) {
        ASSERT_NE(Window().MenuBarAction(item), nullptr) << item;
        EXPECT_EQ(Window().MenuBarAction(item)->isEnabled(), std::string_view(item) == "mnuSymbols2") << item;
    }
    Trigger(Window().MenuBarAction("mnuSymbols2"));
    EXPECT_EQ(recorded->opened, std::vector<std::string>{chart.string()});
    Shell::Install(nullptr);
    std::filesystem::remove(chart);
}

TEST_F(MainWindowTest, RecentFilesShowOnlyExistingOnesAfterTheSeparator) {
    const auto folder = std::filesystem::temp_directory_path() / "norvane_mainwindow_recent";
    std::filesystem::create_directories(folder);
    const auto existing = folder / "two.mpr";
    std::ofstream(existing) << "x";
    // Written before the first Window(), whose load makes the entries. File1 is empty and File3 is
    // gone, so File2 becomes item 1: the items count the files shown, not the number in the
    // setting.
    Settings::SaveSetting("Settings", "File1", "");
    Settings::SaveSetting("Settings", "File2", existing.string());
    Settings::SaveSetting("Settings", "File3", (folder / "missing.mpr").string());
    ASSERT_NE(Window().MenuBarAction("mnuFiles", 1), nullptr);
    EXPECT_EQ(Window().MenuBarAction("mnuFiles", 1)->text().toStdString(), existing.string());
    EXPECT_EQ(Window().MenuBarAction("mnuFiles", 2), nullptr);
    // Index 0 of the array is the separator, visible when a file follows it.
    EXPECT_TRUE(Window().MenuBarAction("mnuFiles", 0)->isVisible());
    std::filesystem::remove_all(folder);
}

TEST_F(MainWindowTest, NoRecentFileHidesTheSeparator) {
    EXPECT_FALSE(Window().MenuBarAction("mnuFiles", 0)->isVisible());
    EXPECT_EQ(Window().MenuBarAction("mnuFiles", 1), nullptr);
}

TEST_F(MainWindowTest, MirrorItemsFollowTheCaptionInBothMenus) {
    Captions.Add("mnuMirrorChars", "/-.");
    for (const char* array : {"mnuMirrorChars", "popupMirrorChars"})
        for (int i = 0; i < 3; ++i) {
            QAction* item = std::string(array) == "mnuMirrorChars" ? Window().MenuBarAction(array, i)
                                                                   : Window().PopupAction(array, i);
            ASSERT_NE(item, nullptr) << array << i;
            EXPECT_EQ(item->text().toStdString(), std::string("\"") + "/-."[i] + "\"");
        }
    // From three characters to one: items 1 and 2 have to leave both menus, not just lose their
    // text.
    Captions.Clear();
    Captions.Add("mnuMirrorChars", "+");
    Window().BuildMirrorCharMenus();
    EXPECT_EQ(Window().MenuBarAction("mnuMirrorChars", 0)->text(), "\"+\"");
    EXPECT_EQ(Window().PopupAction("popupMirrorChars", 0)->text(), "\"+\"");
    EXPECT_EQ(Window().MenuBarAction("mnuMirrorChars", 1), nullptr);
    EXPECT_EQ(Window().PopupAction("popupMirrorChars", 1), nullptr);
}

TEST_F(MainWindowTest, TheMenuStateReachesTheActionsOfEverySurface) {
    DeviceTypeListForTest({"Plotter A3"});
    Window().EnableMenuItems();
    EXPECT_FALSE(Window().findChild<QMenu*>("mnuEdit")->menuAction()->isEnabled());
    EXPECT_TRUE(Window().MenuBarAction("mnuNewProject")->isEnabled());
    EXPECT_FALSE(Window().MenuBarAction("mnuDevices")->isEnabled());
    EXPECT_FALSE(Window().MenuBarAction("mnuPlotMessage")->isVisible());
    EXPECT_FALSE(Window().MenuBarAction("mnuSeparator17")->isVisible());
    EXPECT_TRUE(Window().ToolbarAction("btnOpen")->isEnabled());
    EXPECT_FALSE(Window().ToolbarAction("btnHelp")->isEnabled());

    Others.Add("devEngraverE2", "Engraver E2");
    AddProjectWithPlate("Engraver E2", 1);
    Window().EnableMenuItems();
    EXPECT_TRUE(Window().findChild<QMenu*>("mnuEdit")->menuAction()->isEnabled());
    EXPECT_TRUE(Window().MenuBarAction("mnuIgnoreRecognition")->isVisible());
    EXPECT_FALSE(Window().MenuBarAction("mnuPenDepots")->isVisible());
    EXPECT_TRUE(Window().PopupAction("popupNewBasePlate")->isVisible());
    EXPECT_FALSE(Window().PopupAction("popupCopy")->isVisible());
    EXPECT_FALSE(Window().ToolbarAction("btnStop")->isEnabled()) << "no output runs";
    EXPECT_FALSE(Window().MenuBarAction("mnuStop")->isEnabled());
    // The global flag changes no action by itself; EnableMenuItems has to run after it, here and
    // below.
    OutputRunning = true;
    Window().EnableMenuItems();
    EXPECT_TRUE(Window().ToolbarAction("btnStop")->isEnabled());
    EXPECT_TRUE(Window().MenuBarAction("mnuStop")->isEnabled());
    OutputRunning = false;

    // The flag is needed only during the call, since the actions keep the state they were given.
    // It is put back at once so that it does not reach the later steps.
    DesignerOpen = true;
    Window().EnableMenuItems();
    DesignerOpen = false;
    for (QAction* button : Window().ToolbarPositions()) {
        if (!button->isSeparator()) {
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        }
    }
    for (const char* entry : {"btnPasteFromClipboard", "btnInsertWithParameter"})
        EXPECT_FALSE(Window().Actions(entry).front()->isEnabled()) << entry;
    EXPECT_FALSE(Window().MenuBarAction("mnuCheckForUpdates")->isVisible());
    EXPECT_TRUE(Window().MenuBarAction("mnuQuit")->isEnabled());

    QTreeWidgetItem* plate = TreeNode(2);
    ASSERT_NE(plate, nullptr);
    QMenu* menu = RightClick(*plate);
    ASSERT_NE(menu, nullptr) << "a right click on a base plate shows no menu";
    EXPECT_TRUE(Window().TreeMenuAction("trvMenuRenameBasePlate")->isVisible());
    EXPECT_FALSE(Window().TreeMenuAction("trvMenuRenameProject")->isVisible());
    menu->close();
}

// Enabling the window after it was disabled (around opening, the editor, the picture commands)
// leaves every submenu and button as the menu state says.
TEST_F(MainWindowTest, AWindowEnabledAgainKeepsTheMenuState) {
    DeviceTypeListForTest({"Plotter A3"});
    Window().show();
    Window().EnableMenuItems();
    QMenu& edit = *Window().findChild<QMenu*>("mnuEdit");
    QAction& paste = *Window().ToolbarAction("btnPaste");
    // The button is a widget of its own and can differ from its action, so both are checked.
    QWidget& pasteButton = *Window().findChild<QToolBar*>("tlbApplicationToolbar")->widgetForAction(&paste);
    ASSERT_FALSE(edit.menuAction()->isEnabled());
    ASSERT_FALSE(pasteButton.isEnabled());
    // When a parent is enabled again, Qt enables the children that were not disabled on their own,
    // so a menu state kept only in the actions could be lost. The second round runs after another
    // EnableMenuItems with the same state.
    for (int round = 0; round < 2; ++round) {
        Window().setEnabled(false);
        Window().setEnabled(true);
        EXPECT_FALSE(edit.menuAction()->isEnabled()) << round;
        EXPECT_FALSE(edit.isEnabled()) << round;
        EXPECT_FALSE(paste.isEnabled()) << round;
        EXPECT_FALSE(pasteButton.isEnabled()) << round;
        Window().EnableMenuItems();
    }
    AddProjectWithPlate("Plotter A3", 1);
    Window().EnableMenuItems();
    EXPECT_TRUE(edit.menuAction()->isEnabled());
    EXPECT_TRUE(edit.isEnabled());
}

// The toolbars and the corner square are no part of the drawing: the drawing does not show through
// them, and presses on them do not reach the surface.
TEST_F(MainWindowTest, TheToolbarsAreNoPartOfTheDrawing) {
    AddProjectWithPlate("Plotter A3", 1);
    std::vector<std::string> menus;
    // Notes the menu's name and does not show it, so an empty list means no menu was asked for.
    Window().SetContextMenuRunner(
        [&](QMenu& menu, QPoint) { menus.push_back(menu.objectName().toStdString()); });
    Window().resize(900, 600);
    Window().show();
    QCoreApplication::processEvents();
    Window().Surface().Clear();
    QToolBar& toolbar = *Window().findChild<QToolBar*>("tlbApplicationToolbar");
    QToolBar& format = *Window().findChild<QToolBar*>("tlbFormToolbar");
    QWidget& corner = *Window().findChild<QWidget*>("lblRightBottom");
    for (QWidget* widget : {static_cast<QWidget*>(&toolbar), static_cast<QWidget*>(&format), &corner}) {
        const QPoint empty(widget->width() - 3, widget->height() / 2);
        QTest::mouseClick(widget, Qt::RightButton, {}, empty);
        EXPECT_TRUE(menus.empty()) << widget->objectName().toStdString();
        // The surface's grey never shows through the widget's own background.
        const QImage shown = Window().grab().toImage();
        EXPECT_NE(shown.pixelColor(widget->mapTo(&Window(), empty)), QColor(160, 160, 160))
            << widget->objectName().toStdString();
    }
    QWidget& client = *Window().findChild<QWidget*>("picClient");
    // The counter-check: a right click 50 pixels into the drawing area does open a menu, so the
    // empty list above is not due to the runner.
    QTest::mouseClick(&client, Qt::RightButton, {},
                      QPoint(Window().ViewLeft() + 50, Window().Metrics().viewTop + 50));
    EXPECT_EQ(menus.size(), 1U) << "a press on the drawing still opens its menu";
}

// A pane width stored wider than the window leaves the drawing area in sight.
TEST_F(MainWindowTest, AStoredTreeWidthIsBoundedAsADragBoundsIt) {
    // Far beyond the window's 900 pixels, and set before the window is built and reads it.
    Settings::Current().Write("Settings", "ProjectExplorer", "5000");
    AddProjectWithPlate("Plotter A3", 1);
    Window().SetChecked("mnuShowProjectExplorer", true);
    Window().resize(900, 600);
    Window().show();
    QCoreApplication::processEvents();
    // A drag stops the splitter at half the client width; the 10 leaves room for the splitter,
    // since the drawing starts right of it.
    EXPECT_LE(Window().ViewLeft(), Window().findChild<QWidget*>("picClient")->width() / 2 + 10);
    // Later tests may read the same settings; 100 is also the width taken when nothing is stored.
    Settings::Current().Write("Settings", "ProjectExplorer", "100");
}

TEST_F(MainWindowTest, WithoutAProjectTheDrawingAreaStartsAtTheLeftEdge) {
    Window().resize(900, 600);
    Window().show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Window().ViewLeft(), 0);
    const auto metrics = Window().Metrics();
    EXPECT_GT(metrics.viewTop, 0);
    EXPECT_GT(metrics.rightBottomTop, metrics.viewTop);
    EXPECT_EQ(metrics.rightBottomTop, Window().findChild<QWidget*>("lblRightBottom")->y());
}

TEST_F(MainWindowTest, TheOptionMarksSurviveARestart) {
    if (!std::filesystem::exists(BinDir / "Norvane.mdb") || !std::filesystem::exists(BinDir / "User.mdb"))
        GTEST_SKIP() << "the data files are not built in " << BinDir;
    TemporaryDataFiles files({BinDir / "Norvane.mdb", BinDir / "User.mdb"});
    const bool before = Window().IsChecked("mnuIgnoreRecognition");
    Trigger(Window().MenuBarAction("mnuIgnoreRecognition"));
    EXPECT_EQ(Window().IsChecked("mnuIgnoreRecognition"), !before);
    EXPECT_EQ(Window().MenuBarAction("mnuIgnoreRecognition")->isChecked(), !before);
    const Db::Rowset stored = conUser.Query("SELECT Option04 FROM Options");
    ASSERT_FALSE(stored.Empty());
    // The column holds -1 for on and 0 for off, so a mark that was on before is now 0.
    EXPECT_EQ(stored[0][0].Integer(), before ? 0 : -1);
    // Plays the restart: the next Window() builds a new window, which must find the mark in the
    // stored options.
    window.reset();
    EXPECT_EQ(Window().IsChecked("mnuIgnoreRecognition"), !before);
}

TEST_F(MainWindowTest, CancelAtTheExitKeepsEveryProjectAndTheConnections) {
    if (!std::filesystem::exists(BinDir / "Norvane.mdb") || !std::filesystem::exists(BinDir / "User.mdb"))
        GTEST_SKIP() << "the data files are not built in " << BinDir;
    TemporaryDataFiles files({BinDir / "Norvane.mdb", BinDir / "User.mdb"});
    AddProjectWithPlate("Plotter A3", 1);
    // Only the second project is marked as modified, so one question is expected, and it names
    // Project 2.
    AddProjectWithPlate("Plotter A3", 1).Modified = FlagTrue;
    CurrentProject = 0;
    Window().show();
    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_FALSE(Window().close());
    EXPECT_EQ(Projects.size(), 2U);
    // It was 0: the project the question is about becomes the current one and stays so after
    // Cancel.
    EXPECT_EQ(CurrentProject, 1);
    EXPECT_TRUE(conDatabase.IsOpen());
    EXPECT_TRUE(conUser.IsOpen());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Save changes to Project 2?"});
}

TEST_F(MainWindowTest, SavingARenamedNeverSavedProjectAsksForTheFolder) {
    const auto working = std::filesystem::current_path();
    const auto folder = std::filesystem::temp_directory_path() / "norvane_mainwindow_save";
    std::filesystem::create_directories(folder);
    // A bare file name is resolved against the working folder, so a save without asking would put
    // the file exactly where the check below looks.
    std::filesystem::current_path(folder);
    AddProjectWithPlate("Plotter A3", 1).FileName = "Plate 3.mpr";
    dialogs->fileDialog->Then(std::nullopt);
    Trigger(Window().ToolbarAction("btnSave"));
    EXPECT_EQ(dialogs->fileDialog->Asked().size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(folder / "Plate 3.mpr"));
    // Left before it is removed, since Windows does not delete a working folder, and later tests
    // expect the old one.
    std::filesystem::current_path(working);
    std::filesystem::remove_all(folder);
}

} // namespace
