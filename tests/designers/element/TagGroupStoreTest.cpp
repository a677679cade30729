// Storing a tag group on temporary data files: a new element with its first group in one
// transaction, a further placement, a changed group, nothing pending, and the failures that leave
// the file as it was.

#include "designers/element/TagGroupStore.h"

#include "data/Connections.h"
#include "data/DesignerState.h"
#include "tests/designers/element/DesignerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::TagGroupValues;

class TagGroupStoreTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        DesignerKind = DesignerEngraverElement;
        CurrentDesignRect = {5000, 5000, 190000, 256000, 0, 0};
        page.elementName = "E";
        page.groupName = "G";
        page.boxes = {"10", "5", "2", "1", "5", "5", "2", "0"};
        page.orientationEntry = 1;
        page.isNewElement = true;
        page.basePlateType = "DIN A3 2fach";
        page.fixtureId = 50;
        page.materialIndex = 2;
        page.depthText = "1.5";
        page.newGroupPending = true;
        page.list.ElementName = "E";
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
    EXPECT_EQ(Db::ToInt32(material.At(0, 1)), 15);
    const Db::Rowset label = conUser.Query(
        "SELECT Width, Height, HDistance, Orientation, Rotation FROM Labels WHERE LabelName = 'G\\E'");
    ASSERT_EQ(label.RecordCount(), 1u);
    EXPECT_EQ(Db::ToInt32(label.At(0, 0)), 10000);
    EXPECT_EQ(Db::ToInt32(label.At(0, 2)), 12000) << "the pitch: size and gap";
    EXPECT_EQ(Db::ToInt32(label.At(0, 3)), 6);
    EXPECT_EQ(Db::ToInt32(label.At(0, 4)), 0);
    const Db::Rowset placed =
        conUser.Query("SELECT [Left], [Top] FROM ElementLabels WHERE ElementName = 'E'");
    ASSERT_EQ(placed.RecordCount(), 1u);
    EXPECT_EQ(Db::ToInt32(placed.At(0, 0)), 10000) << "stored with the design area's offset";
}

TEST_F(TagGroupStoreTest, ACopyWritesOnlyAPlacementAndNothingPendingWritesNothing) {
    ASSERT_TRUE(ElementDesigner::StoreTagGroup(page));
    page.isNewElement = page.newGroupPending = false;
    EXPECT_TRUE(ElementDesigner::StoreTagGroup(page));
    EXPECT_EQ(Rows("ElementLabels"), 1) << "nothing pending";
    page.isCopy = true;
    page.boxes[5] = "30";
    page.list.Entries = {{"G", 0, 0}, {"G", 10000, 10000}};
    ASSERT_TRUE(ElementDesigner::StoreTagGroup(page));
    EXPECT_EQ(Rows("Labels"), 1);
    EXPECT_EQ(Rows("ElementLabels"), 2);
    EXPECT_EQ(Rows("EngravingParameter"), 1);
}

TEST_F(TagGroupStoreTest, FailuresLeaveTheFileAsItWas) {
    conUser.Execute(
        "CREATE TRIGGER NoPlacement BEFORE INSERT ON ElementLabels BEGIN SELECT RAISE(ABORT, 'no'); END");
    FreshBoxes();
    EXPECT_FALSE(ElementDesigner::StoreTagGroup(page));
    for (const char* table : {"Elements", "FixtureIDs", "EngravingParameter", "Labels", "ElementLabels"})
        EXPECT_EQ(Rows(table), 0) << table << " rolled back";
    EXPECT_EQ(BoxTitles().size(), 1u) << "the procedure's own box only";
    conUser.Execute("DROP TRIGGER NoPlacement");

    FreshBoxes();
    page.boxes[2] = "30000";
    page.boxes[0] = "100000";
    EXPECT_FALSE(ElementDesigner::StoreTagGroup(page)) << "the extent overflows";
    EXPECT_TRUE(BoxTitles().empty()) << "without a message";
    EXPECT_EQ(Rows("Elements"), 0);
}

TEST_F(TagGroupStoreTest, TheGroupTurnsWhenItsHeightIsGreater) {
    page.boxes = {"5", "10", "3", "2", "0", "0", "1", "1"};
    const std::optional<LabelGroupParameter> group = ElementDesigner::GroupOfPage(page);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Rotation, 90);
    EXPECT_EQ(group->Right, 2 * 6000 + 5000);
    EXPECT_EQ(group->Bottom, 11000 + 10000);
    page.boxes[1] = "5";
    EXPECT_EQ(ElementDesigner::GroupOfPage(page)->Rotation, 0) << "equal sizes";
}

} // namespace
