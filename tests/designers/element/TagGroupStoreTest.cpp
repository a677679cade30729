// Storing a tag group on temporary data files: a new element with its first group in one
// transaction, a further placement, a changed group, nothing pending, and the failures that leave
// the file as it was; the stored group read back for the page, and the engraving material and depth.

#include "designers/element/TagGroupStore.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "tests/designers/element/DesignerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::TagGroupValues;

// The page holds a complete input: a new element E with its first group G pending. Each test
// changes only the values it is about and stores the page or builds its group.
class TagGroupStoreTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // DesignerKind is global and outlives the test, so the destructor sets it back.
        DesignerKind = DesignerEngraverElement;
        // The area starts at 5000, 5000, so a position typed on the page and the stored one differ
        // by 5 mm. It has no rows.
        CurrentDesignRect = {5000, 5000, 190000, 256000, 0, 0};
        page.elementName = "E";
        page.groupName = "G";
        // A tag of 10 by 5 mm, two across and one down, placed at 5, 5 with a gap of 2 mm across.
        page.boxes = {"10", "5", "2", "1", "5", "5", "2", "0"};
        page.orientationEntry = 1;
        page.isNewElement = true;
        page.basePlateType = "DIN A3 2fach";
        page.fixtureId = 50;
        page.materialIndex = 2;
        page.depthText = "1.5";
        page.newGroupPending = true;
        page.list.ElementName = "E";
        // The list already contains the pending group, and Selected points to it.
        page.list.Entries = {{"G", 0, 0}};
        page.list.Selected = 0;
    }
    ~TagGroupStoreTest() override { DesignerKind = DesignerNone; }
    static int64_t Rows(const char* table) {
        return Db::ToInt32(conUser.Query(std::string("SELECT COUNT(*) FROM ") + table).At(0, 0));
    }
    TagGroupValues page;
};

TEST_F(TagGroupStoreTest, ANewElementsFirstGroupWritesElementFixturesMaterialAndLabelTogether) {
    ASSERT_TRUE(ElementDesigner::StoreTagGroup(page));
    EXPECT_EQ(Rows("Elements"), 1);
    EXPECT_GT(Rows("FixtureIDs"), 0);
    const Db::Rowset material = conUser.Query(
        "SELECT EngravingMaterial, FrameImmersionDepth FROM EngravingParameter WHERE ElementName = 'E'");
    ASSERT_EQ(material.RecordCount(), 1u);
    EXPECT_EQ(Db::ToText(material.At(0, 0)), "material02") << "the key, not the text";
    // 1.5 mm is kept as 15 tenths.
    EXPECT_EQ(Db::ToInt32(material.At(0, 1)), 15);
    const Db::Rowset label = conUser.Query(
        "SELECT Width, Height, HDistance, Orientation, Rotation FROM Labels WHERE LabelName = 'G\\E'");
    ASSERT_EQ(label.RecordCount(), 1u);
    EXPECT_EQ(Db::ToInt32(label.At(0, 0)), 10000);
    // 10000 for the width and 2000 for the gap: the file holds the distance from one tag to the
    // next, not the gap itself.
    EXPECT_EQ(Db::ToInt32(label.At(0, 2)), 12000) << "the pitch: size and gap";
    // The stored orientation is a value of its own and not the index of the list entry, which is
    // 1.
    EXPECT_EQ(Db::ToInt32(label.At(0, 3)), 6);
    EXPECT_EQ(Db::ToInt32(label.At(0, 4)), 0);
    const Db::Rowset placed =
        conUser.Query("SELECT [Left], [Top] FROM ElementLabels WHERE ElementName = 'E'");
    ASSERT_EQ(placed.RecordCount(), 1u);
    // 5 mm from the box and 5000 from the design area's left edge.
    EXPECT_EQ(Db::ToInt32(placed.At(0, 0)), 10000) << "stored with the design area's offset";
}

TEST_F(TagGroupStoreTest, ACopyWritesOnlyAPlacementAndNothingPendingWritesNothing) {
    ASSERT_TRUE(ElementDesigner::StoreTagGroup(page));
    // With both flags off and no copy set, the page counts as unchanged and storing succeeds
    // without writing.
    page.isNewElement = page.newGroupPending = false;
    EXPECT_TRUE(ElementDesigner::StoreTagGroup(page));
    EXPECT_EQ(Rows("ElementLabels"), 1) << "nothing pending";
    // A copy is another placement of the same group, so ElementLabels grows to two while Labels
    // and EngravingParameter keep their single row.
    page.isCopy = true;
    page.boxes[5] = "30";
    page.list.Entries = {{"G", 0, 0}, {"G", 10000, 10000}};
    ASSERT_TRUE(ElementDesigner::StoreTagGroup(page));
    EXPECT_EQ(Rows("Labels"), 1);
    EXPECT_EQ(Rows("ElementLabels"), 2);
    EXPECT_EQ(Rows("EngravingParameter"), 1);
}

TEST_F(TagGroupStoreTest, FailuresLeaveTheFileAsItWas) {
    // Only the placement is refused. Whatever was written to the other four tables before it must
    // be undone, which the loop checks table by table.
    conUser.Execute(
        "CREATE TRIGGER NoPlacement BEFORE INSERT ON ElementLabels BEGIN SELECT RAISE(ABORT, 'no'); END");
    FreshBoxes();
    EXPECT_FALSE(ElementDesigner::StoreTagGroup(page));
    for (const char* table : {"Elements", "FixtureIDs", "EngravingParameter", "Labels", "ElementLabels"})
        EXPECT_EQ(Rows(table), 0) << table << " rolled back";
    EXPECT_EQ(BoxTitles().size(), 1u) << "the procedure's own box only";
    conUser.Execute("DROP TRIGGER NoPlacement");

    FreshBoxes();
    // 30000 tags of 100000 mm each reach about 3,000,000,000,000 thousandths of a millimetre, far
    // above the 2,147,483,647 a 32-bit number can hold. The group is refused before anything is
    // written.
    page.boxes[2] = "30000";
    page.boxes[0] = "100000";
    EXPECT_FALSE(ElementDesigner::StoreTagGroup(page)) << "the extent overflows";
    EXPECT_TRUE(BoxTitles().empty()) << "without a message";
    EXPECT_EQ(Rows("Elements"), 0);
}

TEST_F(TagGroupStoreTest, TheGroupTurnsWhenItsHeightIsGreater) {
    // A tag 5 wide and 10 high, three across and two down with gaps of 1 mm. The pitches are 6000
    // and 11000, so the group ends at 2 * 6000 + 5000 = 17000 and 11000 + 10000 = 21000, without
    // the design area's offset.
    page.boxes = {"5", "10", "3", "2", "0", "0", "1", "1"};
    const std::optional<LabelGroupParameter> group = ElementDesigner::GroupOfPage(page);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Rotation, 90);
    EXPECT_EQ(group->Right, 2 * 6000 + 5000);
    EXPECT_EQ(group->Bottom, 11000 + 10000);
    // Only a greater height turns the group; 5 by 5 stays at 0.
    page.boxes[1] = "5";
    EXPECT_EQ(ElementDesigner::GroupOfPage(page)->Rotation, 0) << "equal sizes";
}

TEST_F(TagGroupStoreTest, AStoredGroupReadsBackAsThePageShowedIt) {
    page.outline = 2;
    page.frameRadius = 700;
    ASSERT_TRUE(ElementDesigner::StoreTagGroup(page));
    // Starts as true, so the check below holds only if the reading itself sets it to false.
    bool failed = true;
    const std::vector<ElementDesigner::UserLabelEntry> entries =
        ElementDesigner::ReadUserLabels("E", &failed);
    EXPECT_FALSE(failed);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Text, "G");
    // The list entry keeps the stored position with the offset, 10000, while the box read below
    // shows 5.00.
    EXPECT_EQ(entries[0].Left, "10000");
    EXPECT_EQ(entries[0].Top, "10000");

    const std::optional<ElementDesigner::ShownTagGroup> shown =
        ElementDesigner::ReadTagGroup("E", entries[0]);
    ASSERT_TRUE(shown);
    // The gap is worked back from the stored pitch: 12000 less the width of 10000 is 2.000.
    const std::array<std::string, 8> boxes = {"10.00", "5.00", "2", "1", "5.00", "5.00", "2.000", "0.000"};
    EXPECT_EQ(shown->boxes, boxes) << "the position less the design area's offset";
    EXPECT_EQ(shown->orientationEntry, 1);
    EXPECT_EQ(shown->outline, 2);
    EXPECT_EQ(shown->frameRadius, 700);
    // Two tags across have a gap between them, one tag down has none.
    EXPECT_TRUE(shown->gapXEnabled);
    EXPECT_FALSE(shown->gapYEnabled);

    FreshBoxes();
    // A group that is not stored gives no value, and an element without groups gives an empty
    // list; neither may show a message.
    EXPECT_FALSE(ElementDesigner::ReadTagGroup("E", {"Missing", "0", "0"}));
    EXPECT_TRUE(ElementDesigner::ReadUserLabels("Other").empty());
    EXPECT_TRUE(BoxTitles().empty()) << "nothing stored is no failure";
}

TEST_F(TagGroupStoreTest, TheEngravingParameterIsWrittenAsTheElementPageChangesIt) {
    struct Step {
        int32_t material;
        const char* depth;
        bool materialChanged;
        bool stored;
        const char* shownMaterial;
        const char* shownDepth;
    };
    // The steps build on each other and must run in this order. In the second one the depth 0.5 is
    // passed along but 1.5 stays, because with materialChanged set an existing row gets the
    // material alone; the third changes the depth and leaves the material.
    const Step steps[] = {
        {2, "1.5", false, true, "material02", "1.5"}, // no row yet: one with both
        {3, "0.5", true, true, "material03", "1.5"},  // the material alone
        {3, "0.7", false, true, "material03", "0.7"}, // the depth alone
    };
    conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES ('E', -1)");
    // An element without a row still gives an entry, with no material and the depth 0.0, so the
    // page has something to show.
    const std::optional<ElementDesigner::EngravingEntry> none = ElementDesigner::ReadEngravingParameter("E");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->materialKey, "");
    EXPECT_EQ(none->depthText, "0.0");
    for (const Step& step : steps) {
        EXPECT_EQ(
            ElementDesigner::StoreEngravingParameter("E", step.material, step.depth, step.materialChanged),
            step.stored)
            << step.depth;
        const std::optional<ElementDesigner::EngravingEntry> shown =
            ElementDesigner::ReadEngravingParameter("E");
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->materialKey, step.shownMaterial) << step.depth;
        EXPECT_EQ(shown->depthText, step.shownDepth) << step.depth;
    }
    // The first step inserted the row and the later ones changed it, so there is still only one.
    EXPECT_EQ(Rows("EngravingParameter"), 1);
    // F has no row, so one would have to be inserted, and "x" gives no depth for it. The count
    // after it shows that no half-filled row was left.
    EXPECT_FALSE(ElementDesigner::StoreEngravingParameter("F", 0, "x", false)) << "a new row needs a number";
    EXPECT_EQ(Rows("EngravingParameter"), 1);
}

} // namespace
