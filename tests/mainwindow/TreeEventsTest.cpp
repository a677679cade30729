// The project tree's events on the window offscreen: presses, the context menu, the double click,
// renaming projects and base plates, and a drag through the drag-start seam.

#include "mainwindow/Explorer.h"
#include "mainwindow/ExplorerKeys.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace {

// Feeds mouse, rename and drag events to the project tree of a real main window and checks the
// current project, plate and segment, the file names and captions, and the message boxes. The
// fixture replaces what would wait for a user: the element dialog is answered with an empty
// choice, the context menu is written to a list, and a drag runs as a callback. Tests first add
// projects, which builds and expands the tree, then address nodes by key, three digits each for
// project, plate and segment. Pressing a node sets the global current indices that the later
// commands work on.
class ChoosingNeighbours : public RecordingNeighbours {
public:
    ModelNeighbours::ElementChoice ChooseElement(bool isNewBasePlate) override {
        calls.push_back("ChooseElement");
        return {};
    }
};

class TreeEventsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureWindowApplication();
        // Installed before the window is created, so the window's events reach this recorder and
        // the ChooseElement calls can be checked.
        ModelNeighbours::Install(services);
        Others.Add("trvProjectExplorer01", "Projects");
        Others.Add("trvProjectExplorer02", "(free)");
        MessageTexts.Add("msg141", "* is open");
        MessageTexts.Add("msg142", "bad character");
        MessageTexts.Add("msgRenameExisting", "* exists");
        InstallWindows(std::make_shared<QuietWindows>());
        window = std::make_unique<frmQuillenstrand>();
        // Runs in place of the popup and notes the current project and plate at the moment of
        // opening. An entry "trvMenu 1/1" therefore proves that the press had made its node
        // current before the menu came up.
        window->SetContextMenuRunner([this](QMenu& menu, QPoint) {
            menus.push_back(menu.objectName().toStdString() + " " + std::to_string(CurrentProject) + "/" +
                            std::to_string(CurrentBasePlate));
        });
        window->resize(900, 700);
        // At asks the tree for item positions, so the window needs a size and has to be shown.
        window->show();
        tree = window->findChild<QTreeWidget*>("trvProjects");
    }
    void TearDown() override {
        // The window goes first, while the project state it displays still exists.
        window.reset();
        ModelTest::TearDown();
    }
    // Projects of plates base plates with two segments, shown in the tree as an opened project is.
    void AddProjects(std::initializer_list<int> plateCounts) {
        for (const int plates : plateCounts) {
            // Used just within this pass, because adding the next project may move the records in
            // the Projects vector.
            ProjectRecord& project = AddProjectWithPlate("Plotter A3", 2);
            project.FileName = "/data/P" + std::to_string(Projects.size() - 1) + ".mpr";
            project.BasePlates.resize(static_cast<size_t>(plates), project.BasePlates[0]);
            project.LastBasePlate = plates - 1;
            for (int b = 0; b < plates; ++b)
                project.BasePlates[static_cast<size_t>(b)].Caption = "B" + std::to_string(b);
            CurrentBasePlate = 0;
            window->ProjectTree().BuildTree(false, true);
        }
        window->SetChecked("mnuShowProjectExplorer", true);
        window->ShowExplorer(true);
        // Opens every node, since an item under a closed parent has no rectangle and At would
        // return a useless point.
        for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
            item->setExpanded(true);
    }
    QTreeWidgetItem& Node(const std::string& key) { return window->ProjectTree().Tree().Node(key); }
    // Gives the middle of the node's row, which works just while its parents are expanded.
    QPoint At(const std::string& key) { return tree->visualItemRect(&Node(key)).center(); }
    // Starts editing the node of key as the rename commands do, and ends it with text.
    bool Rename(const std::string& key, const std::string& text) {
        tree->setCurrentItem(&Node(key));
        QString edited = QString::fromStdString(text);
        // The text goes in as typed and may be replaced by the one the node is to show, so it is
        // kept in renamedText. The result tells whether the name was taken.
        const bool taken = window->TreeAfterLabelEdit(edited);
        renamedText = edited.toStdString();
        return taken;
    }

    std::shared_ptr<ChoosingNeighbours> services = std::make_shared<ChoosingNeighbours>();
    std::unique_ptr<frmQuillenstrand> window;
    QTreeWidget* tree = nullptr;
    std::vector<std::string> menus;
    std::string renamedText;
};

TEST_F(TreeEventsTest, APressMakesItsNodeCurrent) {
    AddProjects({2, 3});
    // The project added last is current, so the press on "Root" has something to change.
    ASSERT_EQ(CurrentProject, 1);
    window->TreeMouseDown(1, At("Root"));
    EXPECT_EQ(CurrentProject, 0);
    EXPECT_EQ(CurrentBasePlate, 0);
    EXPECT_EQ(window->TreeTag(), "Root");
    window->TreeMouseDown(1, At("Key001002"));
    EXPECT_EQ(CurrentProject, 1);
    EXPECT_EQ(CurrentBasePlate, 2);
    // A press on a project node goes back to its first plate, here from plate 2 to plate 0.
    window->TreeMouseDown(1, At("Key001"));
    EXPECT_EQ(CurrentBasePlate, 0);
    window->TreeMouseDown(1, At("Key001001001"));
    EXPECT_EQ(CurrentBasePlate, 1);
    EXPECT_EQ(CurrentSegment, 1);
    EXPECT_TRUE(menus.empty());
    // A point near the bottom of the view, below the last node: the tag is emptied, but the
    // current segment stays.
    window->TreeMouseDown(1, QPoint(5, tree->viewport()->height() - 2));
    EXPECT_EQ(window->TreeTag(), "");
    EXPECT_EQ(CurrentSegment, 1);
}

TEST_F(TreeEventsTest, ARightPressOpensTheMenuForTheNodeMadeCurrent) {
    AddProjects({1, 2});
    window->TreeMouseDown(2, At("Key001001"));
    EXPECT_EQ(menus, (std::vector<std::string>{"trvMenu 1/1"}));
    EXPECT_TRUE(window->TreeMenuAction("trvMenuRenameBasePlate")->isVisible());
    EXPECT_FALSE(window->TreeMenuAction("trvMenuRenameProject")->isVisible());
    // Segment 1 of plate 0 in project 0 holds no element, so the menu opens for that plate without
    // the copy command.
    window->TreeMouseDown(2, At("Key000000001"));
    EXPECT_EQ(menus.back(), "trvMenu 0/0");
    EXPECT_FALSE(window->TreeMenuAction("trvMenuCopyElement")->isVisible()) << "a free segment";
}

TEST_F(TreeEventsTest, ADoubleClickOnAFreeSegmentAsksForAnElement) {
    AddProjects({1});
    // The double click carries no position and acts on the node pressed before it. On a plate it
    // asks nothing.
    window->TreeMouseDown(1, At("Key000000"));
    window->TreeDoubleClick();
    EXPECT_FALSE(services->Called("ChooseElement"));
    window->TreeMouseDown(1, At("Key000000001"));
    window->TreeDoubleClick();
    EXPECT_TRUE(services->Called("ChooseElement"));
    // The recorder returns an empty choice, which must leave the project unmodified.
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagFalse) << "nothing was placed";
}

TEST_F(TreeEventsTest, RenamingAProject) {
    AddProjects({1, 1});
    CurrentProject = 0;
    Projects[0].FileName = "/data/Old.mpr";
    EXPECT_TRUE(Rename("Key000", "Plate 3"));
    // The new name replaces just the base name; the folder and the extension stay. The node shows
    // the base name with the device text added.
    EXPECT_EQ(Projects[0].FileName, "/data/Plate 3.mpr");
    EXPECT_EQ(renamedText, "Plate 3 - Plotter A3 (display)");
    EXPECT_EQ(Projects[0].Modified, FlagTrue);

    // A file name without a folder gets none from the rename.
    Projects[0].FileName = "Project 1.mpr";
    EXPECT_TRUE(Rename("Key000", "Plate 3"));
    EXPECT_EQ(Projects[0].FileName, "Plate 3.mpr");

    // 1024 characters are the longest name taken. One more and the empty name are refused without
    // a box, while a forbidden character brings one.
    EXPECT_TRUE(Rename("Key000", std::string(1024, 'x')));
    EXPECT_FALSE(Rename("Key000", std::string(1025, 'x')));
    EXPECT_FALSE(Rename("Key000", ""));
    EXPECT_TRUE(BoxTexts().empty()) << "refused silently";
    EXPECT_FALSE(Rename("Key000", "a|b"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"bad character"}));
}

// Through the tree's own editor: a refused name opens the editor again on the bare name, and Enter
// on it keeps the project's file name free of the device text.
// The editor commits, closes and reopens through posted events; run them all, deletions too.
void Settle() {
    // Handling one event may post others, so a single round can leave the reopened editor
    // unfinished. Deferred deletions are sent by name because ordinary event processing may leave
    // them waiting, and findChild could then still return the old editor.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TreeEventsTest, ARefusedNameIsEditedAgainFromTheBareName) {
    AddProjects({1});
    CurrentProject = 0;
    Projects[0].FileName = "/data/Old.mpr";
    tree->setCurrentItem(&Node("Key000"));
    const std::string bare = "Old";
    window->EditSelectedNode(&bare);
    // Looks the editor up anew each time, because the refused one is deleted and another takes its
    // place.
    auto editor = [&] { return tree->viewport()->findChild<QLineEdit*>(); };
    ASSERT_NE(editor(), nullptr);
    editor()->setText("a|b");
    QTest::keyClick(editor(), Qt::Key_Return);
    Settle();
    ASSERT_NE(editor(), nullptr) << "editing starts again";
    // The editor reopens on the last valid bare name, neither on "a|b" nor on the longer text the
    // node shows.
    EXPECT_EQ(editor()->text(), "Old");
    QTest::keyClick(editor(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Projects[0].FileName, "/data/Old.mpr");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"bad character"}));
}

TEST_F(TreeEventsTest, ARenameOntoAnotherFileIsRefusedOrAsked) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "norvane-tree-rename";
    std::filesystem::create_directories(folder);
    // This file exists on disk but is not open in a project; the temporary stream closes it at the
    // end of the statement. "Open.mpr" is the reverse: open in project 1 and not created here.
    std::ofstream((folder / "Taken.mpr").string()) << "x";
    AddProjects({1, 1});
    CurrentProject = 0;
    Projects[0].FileName = (folder / "Old.mpr").string();
    Projects[1].FileName = (folder / "Open.mpr").string();
    EXPECT_FALSE(Rename("Key000", "Open"));
    EXPECT_EQ(BoxTexts().back(), (folder / "Open.mpr").string() + " is open");
    // The answer is queued before the rename that asks. Cancel refuses the name and keeps the old
    // file name; OK further down lets the same rename through.
    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_FALSE(Rename("Key000", "Taken"));
    EXPECT_EQ(BoxTexts().back(), (folder / "Taken.mpr").string() + " exists");
    EXPECT_EQ(Projects[0].FileName, (folder / "Old.mpr").string());
    dialogs->messageBox->Then(Messages::IdOk);
    EXPECT_TRUE(Rename("Key000", "Taken"));
    EXPECT_EQ(Projects[0].FileName, (folder / "Taken.mpr").string());
    std::filesystem::remove_all(folder);
}

TEST_F(TreeEventsTest, ABasePlateCaptionTakesAnyCharacter) {
    AddProjects({2});
    window->TreeMouseDown(1, At("Key000001"));
    // A caption is not a file name, so the characters '/' and '?' pass, and the node shows the
    // text with nothing added.
    EXPECT_TRUE(Rename("Key000001", "a/b?"));
    EXPECT_EQ(CurrentProjectRecord().BasePlates[1].Caption, "a/b?");
    EXPECT_EQ(renamedText, "a/b?");
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TreeEventsTest, CtrlAtTheDragStartCopies) {
    Captions.Add("mnuBasePlates", "Base plate");
    AddProjects({2});
    window->TreeMouseDown(1, At("Key000001"));
    std::vector<std::string> icons;
    // The callback runs inside TreeMouseMove, in place of the drag loop, so moving over nodes and
    // dropping have to happen within it.
    window->SetDragRunner([&] {
        icons.push_back(std::to_string(window->TreeDragOver(At("Root"))) + " " + window->DragIconShown());
        icons.push_back(std::to_string(window->TreeDragOver(At("Key000000"))) + " " +
                        window->DragIconShown());
        EXPECT_EQ(window->DropHighlight(), &Node("Key000000"));
        window->TreeDragDrop(At("Key000000"));
    });
    // The second argument stands for Ctrl held at the start, which makes the drop a copy: the
    // plate count goes from 2 to 3.
    window->TreeMouseMove(1, 2);
    EXPECT_EQ(icons, (std::vector<std::string>{"0 NoBpDrag.ico", "1 BpDrag.ico"}));
    ASSERT_EQ(CurrentProjectRecord().BasePlates.size(), 3U);
    // The copy is named as the menu's paste names it.
    EXPECT_EQ(CurrentProjectRecord().BasePlates[1].Caption, "Base plate 3 (B1)");
    EXPECT_EQ(CurrentBasePlate, 1);
    EXPECT_EQ(window->DropHighlight(), nullptr);

    // An element over a plate node opens it and is refused there.
    CurrentProjectRecord().BasePlates[2].Segments[0].ElementName = "E";
    window->ProjectTree().AddElementNode(0);
    Node("Key000002").setExpanded(true);
    window->TreeMouseDown(1, At("Key000002000"));
    // Closed on purpose, so the check in the callback can show that dragging over the node opens
    // it.
    Node("Key000001").setExpanded(false);
    window->SetDragRunner([&] {
        EXPECT_FALSE(window->TreeDragOver(At("Key000001")));
        EXPECT_EQ(window->DragIconShown(), "NoDrag.ico");
        EXPECT_TRUE(Node("Key000001").isExpanded());
        EXPECT_EQ(window->DropHighlight(), &Node("Key000001"));
    });
    // Nothing was dropped in the callback, so the end of the drag itself has to clear the
    // highlight and the node's background.
    window->TreeMouseMove(1, 0);
    EXPECT_EQ(window->DropHighlight(), nullptr) << "the refused drop leaves no node marked";
    EXPECT_FALSE(Node("Key000001").data(0, Qt::BackgroundRole).isValid());
    // Replaces the runner with one that fails the test if it is called at all.
    window->SetDragRunner([] { ADD_FAILURE() << "no drag with the right button"; });
    window->TreeMouseMove(2, 0);
}

} // namespace
