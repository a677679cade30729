// The node the operator reaches in the project tree with the arrow keys is chosen as a click chooses
// it; the program's own changes of the tree's current node (another project from the window list, a
// project closed) choose nothing, also while the tree has the focus; the tree's menu offers only what
// can run. Through the program's main window and start-up wiring on the simulated devices.

#include "model/ClipboardRecords.h"
#include "model/ProjectState.h"
#include "tests/startup/ProgramOperator.h"

#include <QMenu>

namespace {

using Operator = TestSupport::ProgramOperator;

class TreeChoice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Operator::Start(); }
    static void TearDownTestSuite() { Operator::Stop(); }

    // A right click on the node of key; the tree menu it opens, or none.
    static QMenu* RightClick(const std::string& key) {
        Operator::Click(key, Qt::RightButton);
        Operator::Settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // The entries of the window list.
    static int ListedProjects() {
        int listed = 0;
        while (QAction* entry = Operator::main->MenuBarAction("mnuProjects", listed))
            if (entry->isVisible())
                ++listed;
            else
                break;
        return listed;
    }
};

TEST_F(TreeChoice, TheOperatorsKeysChooseAndTheProgramsOwnChangesDoNot) {
    ASSERT_NE(Operator::main, nullptr) << "the main window did not open";
    for (const std::string& file : Operator::MakeSavedProjects(3))
        Operator::Open(file);
    ASSERT_EQ(Projects.size(), 3u);
    Operator::Click(Explorer::BasePlateKey(0, 0));
    Operator::Settle();
    ASSERT_TRUE(Operator::Tree().hasFocus());
    ASSERT_EQ(Operator::main->TreeTag(), Explorer::BasePlateKey(0, 0));

    // The window list moves the tree to the project it chooses: no press of the tree.
    Operator::Choose("mnuProjects", 2);
    EXPECT_EQ(CurrentProject, 2);
    EXPECT_EQ(Explorer::KeyedTree::KeyOf(*Operator::Tree().currentItem()), Explorer::BasePlateKey(2, 0));
    EXPECT_EQ(Operator::main->TreeTag(), Explorer::BasePlateKey(0, 0))
        << "a choice the operator did not make";
    // Closing it makes the first project current; the tree shows it.
    Operator::Choose("mnuCloseProject");
    EXPECT_EQ(CurrentProject, 0);
    EXPECT_EQ(Operator::main->TreeTag(), Explorer::BasePlateKey(0, 0));
    EXPECT_EQ(Operator::Disagreements(), std::vector<std::string>{});

    // The arrow keys: from the first plate down to its first element, then up to the plate again.
    Operator::Click(Explorer::BasePlateKey(1, 0));
    Operator::Settle();
    QTest::keyClick(&Operator::Tree(), Qt::Key_Down);
    Operator::Settle();
    EXPECT_EQ(Operator::main->TreeTag(), Explorer::SegmentKey(1, 0, 0));
    EXPECT_EQ(CurrentProject, 1);
    EXPECT_EQ(CurrentSegment, 0);
    QTest::keyClick(&Operator::Tree(), Qt::Key_Up);
    Operator::Settle();
    EXPECT_EQ(Operator::main->TreeTag(), Explorer::BasePlateKey(1, 0));
    EXPECT_EQ(Operator::Disagreements(), std::vector<std::string>{});

    // Up from the first project's node onto the root chooses the first plate of the first project,
    // which its node had chosen already: the root stays the current node.
    Operator::Click(Explorer::ProjectKey(0));
    Operator::Settle();
    QTest::keyClick(&Operator::Tree(), Qt::Key_Up);
    Operator::Settle();
    EXPECT_EQ(Operator::main->TreeTag(), Explorer::kRootKey);
    EXPECT_EQ(CurrentProject, 0);
    EXPECT_EQ(CurrentBasePlate, 0);
    EXPECT_EQ(Operator::Disagreements(), std::vector<std::string>{});
}

// The root offers to paste an element as a new project only while an element is on the program's
// clipboard; a paste that can place nothing (the element's base plate is not in the catalogue)
// leaves no project behind: the tree, the window list and the caption keep the open project.
TEST_F(TreeChoice, APasteAsANewProjectThatPlacesNothingLeavesNoProject) {
    ASSERT_NE(Operator::main, nullptr) << "the main window did not open";
    while (!Projects.empty())
        Operator::Choose("mnuCloseProject");
    Operator::Open(Operator::MakeSavedProjects(1).front());
    ASSERT_EQ(Projects.size(), 1u);
    const std::string caption = Operator::main->windowTitle().toStdString();
    SegmentCopy = {};
    QAction* paste = Operator::main->TreeMenuAction("trvMenuPasteElementAsNewProject");
    ASSERT_NE(paste, nullptr);

    QMenu* menu = RightClick(std::string(Explorer::kRootKey));
    ASSERT_NE(menu, nullptr) << "no menu on the root";
    EXPECT_FALSE(paste->isVisible()) << "offered with nothing copied";
    if (paste->isVisible()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        Operator::Settle();
        EXPECT_EQ(Projects.size(), 1u) << "the paste of nothing left a project";
    }
    menu->close();
    Operator::Settle();

    SegmentCopy.DeviceType = CurrentProjectRecord().DeviceType;
    SegmentCopy.BasePlateName = "no such base plate";
    SegmentCopy.Segment.ElementName = "no such element";
    menu = RightClick(std::string(Explorer::kRootKey));
    ASSERT_NE(menu, nullptr) << "no menu on the root";
    ASSERT_TRUE(paste->isVisible()) << "an element is copied";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    Operator::Settle();
    EXPECT_EQ(Projects.size(), 1u);
    EXPECT_EQ(Operator::main->ProjectTree().Tree().Find(Explorer::kRootKey)->childCount(), 1);
    EXPECT_EQ(ListedProjects(), 1);
    EXPECT_EQ(Operator::main->windowTitle().toStdString(), caption);
    EXPECT_EQ(Operator::Disagreements(), std::vector<std::string>{});
    SegmentCopy = {};
    Operator::Choose("mnuCloseProject");
}

} // namespace
