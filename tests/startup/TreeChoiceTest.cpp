// The node the operator reaches in the project tree with the arrow keys is chosen as a click chooses
// it; the program's own changes of the tree's current node (another project from the window list, a
// project closed) choose nothing, also while the tree has the focus. Through the program's main
// window and start-up wiring on the simulated devices.

#include "model/ProjectState.h"
#include "tests/startup/ProgramOperator.h"

namespace {

using Operator = TestSupport::ProgramOperator;

class TreeChoice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Operator::Start(); }
    static void TearDownTestSuite() { Operator::Stop(); }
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

} // namespace
