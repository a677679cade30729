// The catalogue dialog's rules on SQLite files made from the schemas and small seeds.

#include "catalogue/ElementCatalogue.h"

#include "catalogue/SplitterLayout.h"
#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/catalogue/CatalogueTestSupport.h"

#include <memory>

namespace {

using Catalogue::ElementCatalogue;

// Gives each test the fixture catalogue, three manufacturers and a project with two segments, the
// second of them current. The helpers turn the tree and list of ElementCatalogue into plain texts,
// so the expectations can be written as the operator would read them.
class CatalogueTest : public CatalogueFilesTest {
protected:
    // The sign before a manufacturer's name decides how it is offered, and one of each is set up:
    // "+" shows unused elements too, "0" shows used ones only, and "-" places the manufacturer
    // below "Other". The catalogue comes before CurrentSegment, because the segment belongs to the
    // project that UseCatalogue adds.
    void SetUp() override {
        ModelTest::SetUp();
        ManufacturerList.Clear();
        ManufacturerList.Add("Kelvara", "+Kelvara");
        ManufacturerList.Add("Orvet", "0Orvet");
        ManufacturerList.Add("Zanthe", "-Zanthe");
        MessageTexts.Add("msg017", "Nothing found");
        MessageTexts.Add("msg018", "Nothing for the fixture");
        UseCatalogue(2);
        CurrentSegment = 1;
        project::useFirstFixtureId = false;
        PlotterFixtures.clear();
    }
    // These globals outlive a test, so they are put back before the files and the model are taken
    // down.
    void TearDown() override {
        project::basePlateFromFixture = false;
        PlotterFixtures.clear();
        CatalogueFilesTest::TearDown();
    }
    // The fixture is looked up by segment. WithFixture(10) gives the list {0, 10}, and as
    // CurrentSegment is 1 and useFirstFixtureId is off, the entry used is 10.
    void WithFixture(int32_t code) {
        project::basePlateFromFixture = true;
        PlotterFixtures = {0, code};
    }
    // The texts of a node's children.
    std::vector<std::string> Children(const ElementCatalogue& c, int node) const {
        std::vector<std::string> texts;
        for (int child : c.Nodes()[node].children)
            texts.push_back(c.Nodes()[child].text);
        return texts;
    }
    std::vector<std::string> ListTexts(const ElementCatalogue& c) const {
        std::vector<std::string> texts;
        for (const auto& item : c.List())
            texts.push_back(item.text);
        return texts;
    }
    // A missing child fails the test but does not stop it, and -1 is then no valid index for the
    // lines that follow.
    int Child(const ElementCatalogue& c, int node, const std::string& text) const {
        for (int child : c.Nodes()[node].children)
            if (c.Nodes()[child].text == text)
                return child;
        ADD_FAILURE() << "no child " << text;
        return -1;
    }
    // Equal texts are told apart by nth, counted from 0. It is lowered only when the text matches:
    // asked for "K4" with nth 1, the first K4 lowers it to 0 and the second K4 is returned.
    int ListIndex(const ElementCatalogue& c, const std::string& text, int nth = 0) const {
        for (std::size_t i = 0; i < c.List().size(); ++i)
            if (c.List()[i].text == text && nth-- == 0)
                return static_cast<int>(i);
        ADD_FAILURE() << "no item " << text;
        return -1;
    }
};

// With no fixture to filter by, everything is shown and there is nothing to switch. The branches
// are listed but not loaded, and the element list stays empty until a node is clicked.
TEST_F(CatalogueTest, WithoutAFixtureShowAllIsCheckedAndDisabledAndNoBranchOpens) {
    ElementCatalogue c;
    c.Open(false);
    EXPECT_TRUE(c.ShowAllChecked());
    EXPECT_FALSE(c.ShowAllEnabled());
    ASSERT_FALSE(c.Nodes().Empty());
    EXPECT_EQ(c.Nodes()[0].key, "Root");
    // "+" Kelvara offers its Use False element too; Orvet has a used element; Nolist is in no list.
    EXPECT_EQ(Children(c, 0), (std::vector<std::string>{"Kelvara", "Orvet", "Other", "User library"}));
    EXPECT_EQ(Children(c, Child(c, 0, "Other")), std::vector<std::string>{"Zanthe"});
    EXPECT_FALSE(c.Nodes()[Child(c, 0, "Kelvara")].loaded);
    EXPECT_TRUE(c.List().empty());
    EXPECT_TRUE(c.AddAllEnabled());
}

// No element has fixture 99, so the tree starts empty with a message. Ticking "show all" fills it;
// unticking asks for the fixture again, brings the same message and keeps the tree that was there.
TEST_F(CatalogueTest, AFixtureWithoutElementsShowsMsg018AndShowAllWidensTheChoice) {
    WithFixture(99);
    ElementCatalogue c;
    c.Open(false);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Nothing for the fixture"});
    EXPECT_TRUE(c.Nodes().Empty());
    EXPECT_TRUE(c.ShowAllEnabled());
    EXPECT_FALSE(c.ShowAllChecked());
    c.ShowAllChanged(true);
    // The user root still asks for the fixture.
    EXPECT_EQ(Children(c, 0), (std::vector<std::string>{"Kelvara", "Orvet", "Other"}));
    EXPECT_FALSE(c.Nodes()[1].loaded);
    c.ShowAllChanged(false);
    EXPECT_EQ(BoxTexts().back(), "Nothing for the fixture");
    EXPECT_EQ(Children(c, 0).size(), 3U); // the unfiltered tree stays
}

// Each case opens with a fixture and expects the path to its first match to be open already.
// Fixture 20 is found only below "Other", so Zanthe is selected there; fixture 30 has its match
// directly in the user library, so the root of that library is itself selected. Fixture 11 lists
// K4 once, although the unfiltered list has it twice.
TEST_F(CatalogueTest, AFixtureOpensTheFirstBranchDownToItsFirstLeaf) {
    struct Case {
        int32_t fixture;
        std::vector<std::string> rootChildren;
        std::string selected;
        std::vector<std::string> list;
    } cases[] = {
        {10, {"Kelvara", "Orvet", "User library"}, "E", {"K5", "K6"}},
        {20, {"Other"}, "Zanthe", {"Z1"}},
        {30, {"User library"}, "User library", {"U2"}},
        {11, {"Kelvara"}, "Rails", {"K4"}},
    };
    for (const auto& k : cases) {
        WithFixture(k.fixture);
        ElementCatalogue c;
        c.Open(true);
        EXPECT_EQ(Children(c, 0), k.rootChildren) << k.fixture;
        ASSERT_GE(c.SelectedNode(), 0) << k.fixture;
        EXPECT_EQ(c.Nodes()[c.SelectedNode()].text, k.selected) << k.fixture;
        EXPECT_EQ(ListTexts(c), k.list) << k.fixture;
        EXPECT_FALSE(c.ShowAllChecked());
    }
}

// Fixture 20 is not in the user library, so that root stays away even with everything shown; with
// fixture 30 it comes back. The same object is opened twice, so Open must also replace the earlier
// tree.
TEST_F(CatalogueTest, WithShowAllTheUserRootStillNeedsTheFixture) {
    WithFixture(20);
    ElementCatalogue c;
    c.Open(false);
    c.ShowAllChanged(true);
    EXPECT_EQ(Children(c, 0), (std::vector<std::string>{"Kelvara", "Orvet", "Other"}));
    WithFixture(30);
    c.Open(false);
    c.ShowAllChanged(true);
    EXPECT_EQ(Children(c, 0).back(), "User library");
}

// No fixture is asked for here, so the general message appears and not the one about the fixture.
TEST_F(CatalogueTest, NothingAtAllShowsMsg017) {
    DeviceState.CurrentDeviceType = "Engraver E2";
    ElementCatalogue c;
    c.Open(false);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Nothing found"});
    EXPECT_TRUE(c.Nodes().Empty());
}

// Follows the operator from root to element. A click loads a node's children and lists groups
// before elements; a choice fills the result fields, while a group in the list cannot be chosen.
TEST_F(CatalogueTest, NodesLoadWhenClickedAndListTheirContent) {
    ElementCatalogue c;
    c.Open(false);
    const int kelvara = Child(c, 0, "Kelvara");
    c.NodeClicked(kelvara);
    EXPECT_TRUE(c.Nodes()[kelvara].loaded);
    EXPECT_EQ(Children(c, kelvara), (std::vector<std::string>{"A", "Rails"}));
    EXPECT_EQ(ListTexts(c), (std::vector<std::string>{"A", "Rails"}));
    const int rails = Child(c, kelvara, "Rails");
    c.NodeClicked(rails);
    // The element with two fixture rows stands twice; the Use False element of "+" Kelvara is there.
    EXPECT_EQ(ListTexts(c),
              (std::vector<std::string>{"Small", "K1", "K4", "K4", "x'); DROP TABLE Elements;--"}));
    EXPECT_EQ(c.List()[0].image, Catalogue::ImageGroup);
    EXPECT_EQ(c.List()[1].image, Catalogue::ImageElement);

    // OK on a folder item changes nothing; on the second K4 it returns that row's fixture.
    EXPECT_FALSE(c.Choose(0, false));
    EXPECT_EQ(c.elementName, "");
    // The second K4 is the one with fixture 11. The returned fixture shows that the row counts and
    // not merely the name.
    ASSERT_TRUE(c.Choose(ListIndex(c, "K4", 1), true));
    EXPECT_EQ(c.elementName, "K4");
    EXPECT_EQ(c.fixtureId, 11);
    EXPECT_EQ(c.manufacturerName, "Kelvara");
    EXPECT_FALSE(c.isUserdefined);
    EXPECT_TRUE(c.useAllSegments);
    // A name with a quote and SQL words in it has to come through as plain text, both in the list
    // and in the choice.
    EXPECT_TRUE(c.Choose(ListIndex(c, "x'); DROP TABLE Elements;--"), false));

    // A double-click on a folder item selects and lists that child.
    EXPECT_FALSE(c.DoubleClicked(0, false));
    EXPECT_EQ(c.Nodes()[c.SelectedNode()].text, "Small");
    EXPECT_EQ(ListTexts(c), std::vector<std::string>{"K2"});
}

// Children are loaded only on a click, so the loop clicks each node before looking for the next
// group: first Kelvara to find A, at last D to find E. E is clicked after the loop. Being on the
// fifth level it gets no child nodes, and its list holds the elements below it directly.
TEST_F(CatalogueTest, AFifthLevelGroupListsEverythingBelowIt) {
    ElementCatalogue c;
    c.Open(false);
    int node = Child(c, 0, "Kelvara");
    for (const char* group : {"A", "B", "C", "D", "E"}) {
        c.NodeClicked(node);
        node = Child(c, node, group);
    }
    c.NodeClicked(node);
    EXPECT_EQ(c.Nodes()[node].key, "Grp5E");
    EXPECT_TRUE(c.Nodes()[node].children.empty());
    EXPECT_EQ(ListTexts(c), (std::vector<std::string>{"K5", "K6"}));
}

// The counterpart to Kelvara: without the "+" an unused element is left out, and a group holding
// nothing else does not appear.
TEST_F(CatalogueTest, UnusedElementsOfOrdinaryManufacturersAreNotOffered) {
    ElementCatalogue c;
    c.Open(false);
    const int orvet = Child(c, 0, "Orvet");
    c.NodeClicked(orvet);
    EXPECT_TRUE(c.Nodes()[orvet].children.empty()); // "Unused" holds only O2, whose Use is False
    EXPECT_EQ(ListTexts(c), std::vector<std::string>{"O1"});
}

// A user element reports the caption of the user library's root as its manufacturer. An element
// below "Other" reports its real manufacturer, Zanthe, and not the name of the branch.
TEST_F(CatalogueTest, UserElementsAndManufacturersUnderOtherNameTheirBranch) {
    ElementCatalogue c;
    c.Open(false);
    const int user = Child(c, 0, "User library");
    c.NodeClicked(user);
    EXPECT_EQ(ListTexts(c), (std::vector<std::string>{"Folder \"A\"", "U2"}));
    const int folder = Child(c, user, "Folder \"A\"");
    c.NodeClicked(folder);
    EXPECT_EQ(ListTexts(c), (std::vector<std::string>{"Sub\\%_", "U3"}));
    // This folder name contains a backslash, a percent sign and an underscore, characters with a
    // special meaning in SQL patterns. They must be matched literally for U1 to be found below it.
    c.NodeClicked(Child(c, folder, "Sub\\%_"));
    ASSERT_TRUE(c.Choose(ListIndex(c, "U1"), false));
    EXPECT_TRUE(c.isUserdefined);
    EXPECT_EQ(c.manufacturerName, "User library");

    const int other = Child(c, 0, "Other");
    c.NodeClicked(other);
    c.NodeClicked(Child(c, other, "Zanthe"));
    ASSERT_TRUE(c.Choose(ListIndex(c, "Z1"), false));
    EXPECT_EQ(c.manufacturerName, "Zanthe");
}

// The element is put on segment 0 while segment 1 is current, so a neighbour on the same base
// plate is enough to disable the option. Opened with true, the placed element no longer counts.
TEST_F(CatalogueTest, AddAllIsDisabledBesideAPlacedElement) {
    ElementCatalogue c;
    c.Open(false);
    EXPECT_TRUE(c.AddAllEnabled());
    CurrentBasePlateRecord().Segments[0].ElementName = "K1";
    c.Open(false);
    EXPECT_FALSE(c.AddAllEnabled());
    c.Open(true);
    EXPECT_TRUE(c.AddAllEnabled());
}

// The list has one entry, index 0, while segment 1 is current. The error is shown in a message box
// and the dialog is left usable but empty. With useFirstFixtureId on, entry 0 is used for each
// segment, so fixture 10 fills the tree.
TEST_F(CatalogueTest, AMissingFixtureEntryIsReportedAndLeavesTheTreeEmpty) {
    Others.Add("errFunction", "Error in");
    project::basePlateFromFixture = true;
    PlotterFixtures = {10}; // no entry for segment 1
    ElementCatalogue c;
    c.Open(false);
    ASSERT_FALSE(dialogs->messageBox->Asked().empty());
    EXPECT_EQ(dialogs->messageBox->Asked().back().title, "Error in Elements.InitElementSelection");
    EXPECT_TRUE(c.Nodes().Empty());
    EXPECT_TRUE(c.ShowAllEnabled());
    EXPECT_FALSE(c.ShowAllChecked());
    project::useFirstFixtureId = true;
    c.Open(false);
    EXPECT_FALSE(c.Nodes().Empty());
}

// For a width of 10110 the bar may stand from 2000 to 10110 - 2000 = 8110. In the layout the bar
// at 5040 ends the tree 140 before it and starts the list 60 after it, at 5100; the list then
// takes 10110 - 5100 - 120 = 4890, and its column is twice as wide. At 96 dots per inch a pixel is
// 15 twips, so 1440 twips make 96 pixels.
TEST(SplitterLayout, TheBarStaysTwoThousandTwipsFromEitherSide) {
    EXPECT_EQ(Catalogue::ClampBar(1999, 10110), 2000);
    EXPECT_EQ(Catalogue::ClampBar(5000, 10110), 5000);
    EXPECT_EQ(Catalogue::ClampBar(8111, 10110), 8110);
    EXPECT_EQ(Catalogue::ClampBar(-50, 3000), 2000); // the lower bound is tested first
    const Catalogue::PaneLayout panes = Catalogue::LayoutPanes(5040, 10110);
    EXPECT_EQ(panes.treeWidth, 4900);
    EXPECT_EQ(panes.listLeft, 5100);
    EXPECT_EQ(panes.listWidth, 4890);
    EXPECT_EQ(panes.columnWidth, 9780);
    EXPECT_EQ(Catalogue::LayoutPanes(5040, 8820).listWidth, 3600); // the library's design
    EXPECT_EQ(Catalogue::TwipsToPixels(1440, 96.0), 96);
    EXPECT_EQ(Catalogue::PixelsToTwips(96, 96.0), 1440);
}

} // namespace
