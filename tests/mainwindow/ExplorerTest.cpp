// The project tree: keys, re-keying when projects and base plates come and go, the red of elements
// that do not fit, and the texts of the nodes.

#include "mainwindow/ExplorerKeys.h"
#include "model/DeviceTypes.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/ProgramGlobals.h"
#include "tests/mainwindow/ExplorerFixture.h"

namespace {

using namespace Explorer;

// Checks the tree that mirrors the open projects: node keys built from indices, the renumbering of
// later nodes when something is removed or inserted, the colour and picture of nodes, and which
// node is highlighted. The explorer reads the global project records and the current indices, so
// the tests keep the order the model uses: a node is removed before its record is erased, and a
// record is inserted before its node. The last tests replace the model's neighbours, so that calls
// made by the model reach the tree under test.
TEST(ExplorerKeysTest, KeysNameTheirIndices) {
    EXPECT_EQ(SegmentKey(2, 0, 11), "Key002000011");
    EXPECT_EQ(BasePlateKey(2, 0), "Key002000");
    EXPECT_EQ(ProjectKey(2), "Key002");
    EXPECT_EQ(DecodeKey("Key002000011"), (NodeIndices{2, 0, 11}));
    // Indices that the key does not reach come back as -1, so a project key has no plate and no
    // segment.
    EXPECT_EQ(DecodeKey("Key999"), (NodeIndices{999, -1, -1}));
    // A valid key is the exact prefix followed by one to three groups of three digits; these break
    // the prefix, the digits, the group length or the number of groups.
    for (const char* bad : {"Root", "Key", "Key01", "Key0010", "KeyABC", "Key001002003004", "key001"})
        EXPECT_FALSE(DecodeKey(bad).has_value()) << bad;
    EXPECT_EQ(ProjectKey(999), "Key999");
    // Three digits end at 999. A larger or negative index throws instead of producing a key that
    // would decode to something else.
    EXPECT_THROW(ProjectKey(1000), AppError);
    EXPECT_THROW(SegmentKey(0, 0, -1), AppError);
}

TEST_F(ExplorerTest, NodesShowTheProjectsPlatesAndSegments) {
    AddProject(1);
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    EXPECT_EQ(Text("Root"), "Projects");
    EXPECT_EQ(Text("Key000"), "Project 1 - Plotter A3 (display)");
    EXPECT_EQ(Text("Key000000"), "P0B0");
    EXPECT_EQ(Text("Key000000001"), "(free)");
    EXPECT_EQ(Image("Key000000001"), FreeSegmentPicture);
    Place(0, 1, true);
    EXPECT_EQ(Text("Key000000001"), "M - E1");
    EXPECT_EQ(Image("Key000000001"), ElementPicture);
}

TEST_F(ExplorerTest, MissingTextsFallBack) {
    // Without the texts, the root and the free segments still need something to show, so fixed
    // fallbacks are used.
    Others.Clear();
    explorer.AddRootNode();
    EXPECT_EQ(explorer.RootNodeText(), "Quillen Strand");
    EXPECT_EQ(explorer.FreeSegmentText(), "-");
}

// Three projects with the middle one removed: what was Key002 must become Key001, and its plates
// and segments must be renamed with it, because a child's key contains its project's index.
TEST_F(ExplorerTest, RemovingAProjectReKeysTheLaterOnesWithTheirChildren) {
    AddProject(1);
    AddProject(2);
    AddProject(1);
    CurrentProject = 1;
    explorer.RemoveProjectNode(true);
    Projects.erase(Projects.begin() + 1);
    // The number in the text comes from the file name given when the project was added, not from
    // the key, so the third project is still Project 3 under Key001.
    EXPECT_EQ(Text("Key001"), "Project 3 - Plotter A3 (display)");
    EXPECT_EQ(Text("Key001000"), "P2B0");
    EXPECT_NE(explorer.Tree().Find("Key001000001"), nullptr);
    EXPECT_EQ(explorer.Tree().Find("Key002"), nullptr);
    EXPECT_TRUE(explorer.Tree().Node("Key000").isSelected());
}

TEST_F(ExplorerTest, BasePlatesRemovedAndInserted) {
    AddProject(3);
    explorer.RemoveBasePlateNode(0, true);
    auto& plates = CurrentProjectRecord().BasePlates;
    plates.erase(plates.begin());
    EXPECT_EQ(Text("Key000000"), "P0B1");
    EXPECT_EQ(Text("Key000001"), "P0B2");
    EXPECT_TRUE(explorer.Tree().Node("Key000000").isSelected());
    EXPECT_EQ(explorer.Tree().Find("Key000002"), nullptr);

    BasePlateRecord inserted = plates[0];
    inserted.Caption = "New";
    plates.insert(plates.begin(), inserted);
    // InsertBasePlateNode takes the plate from the current index, so the record must already be in
    // place and current.
    CurrentBasePlate = 0;
    explorer.InsertBasePlateNode();
    const QTreeWidgetItem& project = explorer.Tree().Node("Key000");
    ASSERT_EQ(project.childCount(), 3);
    // The child's position is checked as well as its key, because a node appended at the end could
    // still carry the right key.
    EXPECT_EQ(project.child(0)->text(0), "New");
    EXPECT_EQ(Text("Key000001"), "P0B1");
    EXPECT_EQ(Text("Key000002"), "P0B2");
    EXPECT_NE(explorer.Tree().Find("Key000002001"), nullptr);
}

TEST_F(ExplorerTest, RebuildingTheFirstOfSeveralProjectsPutsItFirst) {
    AddProject(1);
    AddProject(1);
    CurrentProject = 0;
    // Project 0 is rebuilt while project 1 is still in the tree, so simply appending the new node
    // would put it second.
    explorer.BuildTree(true, true);
    const QTreeWidgetItem& root = explorer.Tree().Node("Root");
    ASSERT_EQ(root.childCount(), 2);
    EXPECT_EQ(KeyedTree::KeyOf(*root.child(0)), "Key000");
    EXPECT_TRUE(explorer.Tree().Node("Key000000").isSelected());
}

TEST_F(ExplorerTest, APlateIsRedWhileOneOfItsElementsDoesNotFit) {
    AddProject(1);
    Place(0, 0, true);
    Place(0, 1, false);
    EXPECT_TRUE(Red("Key000000"));
    EXPECT_EQ(Image("Key000000"), RedFolderPicture);
    EXPECT_TRUE(Red("Key000000001"));
    // The first element fits again: the plate stays red while the second does not.
    explorer.UpdateElementNodes(0, 0, 0, true);
    EXPECT_TRUE(Red("Key000000"));
    // The second one's markings now fit (it has none): plate and element back in window text.
    explorer.UpdateElementNodes(0, 0, 1, true);
    EXPECT_FALSE(Red("Key000000001"));
    EXPECT_FALSE(Red("Key000000"));
    EXPECT_EQ(Image("Key000000"), FolderPicture);
    // The update writes the record as well as the colour, so both must change together.
    EXPECT_EQ(CurrentProjectRecord().BasePlates[0].Segments[1].Matching, FlagTrue);
    explorer.UpdateElementNodes(0, 0, 1, false);
    EXPECT_TRUE(Red("Key000000"));
    EXPECT_EQ(CurrentProjectRecord().BasePlates[0].Segments[1].Matching, FlagFalse);
}

TEST_F(ExplorerTest, PrinterProjectsNeverRecolourOnTextChanges) {
    AddProject(1);
    Place(0, 0, true);
    // The project itself was added as a Plotter A3; the current device type alone stops the
    // recolouring. The same call with false turned an element red in the test before.
    DeviceState.CurrentDeviceType = "Printer A4";
    explorer.UpdateElementNodes(0, 0, 0, false);
    explorer.UpdateElementNode(0, 0, 0);
    EXPECT_FALSE(Red("Key000000000"));
}

TEST_F(ExplorerTest, IsElementBlankReadsOnlyTheArraysALabelHas) {
    SegmentRecord element;
    EXPECT_TRUE(IsElementBlank(element));
    LabelRecord label;
    label.Markings.resize(1);
    // The marking is there from the start, but it counts only once HasMarkings is set: the array
    // of a label without the flag is not read.
    label.Markings[0].Matching = FlagFalse;
    element.Labels.push_back(label);
    EXPECT_TRUE(IsElementBlank(element));
    element.Labels[0].HasMarkings = FlagTrue;
    EXPECT_FALSE(IsElementBlank(element));
}

// The model's tree calls reach this tree; an old text project never converts.
class TreeNeighbours : public RecordingNeighbours {
public:
    explicit TreeNeighbours(ProjectExplorer& explorer) : explorer_(explorer) {}
    void RemoveProjectNode(bool selectFirst) override { explorer_.RemoveProjectNode(selectFirst); }
    void SelectProjectNode(int32_t level) override { explorer_.SelectProjectNode(level); }
    // Reports failure for any file, which is the path the next test needs.
    bool OpenProjectFromNvpFile(const std::string&) override { return false; }

private:
    // Borrowed from the fixture, so these neighbours must not be called once the explorer is gone.
    ProjectExplorer& explorer_;
};

// An old text project that fails to convert leaves the project that was current current, and the
// tree shows that one, not the first.
TEST_F(ExplorerTest, AFailedConversionLeavesTheCurrentProjectHighlighted) {
    ModelNeighbours::Install(std::make_shared<TreeNeighbours>(explorer));
    AddProject(1);
    AddProject(2);
    // Highlighting a node leaves CurrentProject at the project added last, as the next line makes
    // sure.
    explorer.SelectProjectNode(0);
    ASSERT_EQ(CurrentProject, 1);
    std::string file = "/data/Old.NVP";
    project::OpenProject(file);
    ASSERT_EQ(Projects.size(), 2U);
    EXPECT_EQ(CurrentProject, 1);
    EXPECT_EQ(CurrentBasePlate, 0);
    // Qt keeps the current item and the selection apart, so both are checked, and the first
    // project must not be left selected.
    EXPECT_EQ(widget.currentItem(), &explorer.Tree().Node("Key001000"));
    EXPECT_TRUE(explorer.Tree().Node("Key001000").isSelected());
    EXPECT_FALSE(explorer.Tree().Node("Key000").isSelected());
}

TEST_F(ExplorerTest, AMissingNodeIsAnError) {
    // No project was added, so the tree has only its root and the current indices name no node.
    EXPECT_THROW(explorer.SelectCurrentNode(0), AppError);
}

} // namespace
