// Turning a label's grid by orientation and laying its tags out on the current base plate.

#include "model/ProjectInvariants.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/TagGrid.h"
#include "platform/error/AppError.h"
#include "tests/model/ModelTestSupport.h"

namespace {

using project::AddAlternateLabels;
using project::AddLabels;
using project::LabelAt;

// The expected top left corner of the tag with this index, counted from 0. A case lists just
// enough tags to tell its order from the other seven; the right and bottom edges follow from the
// fixed tag size.
struct TagCorner {
    size_t tag;
    int32_t left;
    int32_t top;
};

struct OrientationCase {
    int16_t orientation;
    std::vector<TagCorner> corners;
};

class TagLayoutTest : public ModelTest, public ::testing::WithParamInterface<OrientationCase> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddProjectWithOneLabel("Plotter A3").LabelType = "Tag";
    }

    // HCount 3, VCount 2, pitches 6000 and 9000, tags 5000 x 8000 at (10000, 20000).
    static TagGrid ThreeByTwo() {
        // The columns start at 10000, 16000 and 22000 and the rows at 20000 and 29000. The counts
        // differ, so an order along rows cannot pass for one along columns.
        TagGrid grid;
        grid.Left = 10000;
        grid.Top = 20000;
        grid.TagWidth = 5000;
        grid.TagHeight = 8000;
        grid.HCount = 3;
        grid.VCount = 2;
        grid.HPitch = 6000;
        grid.VPitch = 9000;
        return grid;
    }
};

TEST_P(TagLayoutTest, NumbersTheTagsInTheOrientationsOrder) {
    const auto& param = GetParam();
    AddLabels(0, 0, Common::TransformByOrientation(ThreeByTwo(), param.orientation));
    const auto& tags = LabelAt(0, 0).TagPositions;
    ASSERT_EQ(tags.size(), 6U);
    for (const auto& corner : param.corners) {
        SCOPED_TRACE("tag " + std::to_string(corner.tag));
        EXPECT_EQ(tags[corner.tag].Left, corner.left);
        EXPECT_EQ(tags[corner.tag].Top, corner.top);
        EXPECT_EQ(tags[corner.tag].Right, corner.left + 5000);
        EXPECT_EQ(tags[corner.tag].Bottom, corner.top + 8000);
    }
    // The label itself keeps the unturned 3 x 2 counts beside its orientation; they are stored
    // before the invariant check, which looks at the whole project.
    LabelAt(0, 0).Orientation = param.orientation;
    LabelAt(0, 0).HCount = 3;
    LabelAt(0, 0).VCount = 2;
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// Odd orientations number along the rows, even ones down or up the columns. 1 and 2 start at the
// top left, 3 and 4 at the top right, 5 and 6 at the bottom left, 7 and 8 at the bottom right.
// With orientation 4, tag 1 is below tag 0 at (22000, 29000) and tag 2 opens the next column at
// 16000.
INSTANTIATE_TEST_SUITE_P(
    Orientations, TagLayoutTest,
    ::testing::Values(
        OrientationCase{
            1,
            {{0, 10000, 20000}, {1, 16000, 20000}, {2, 22000, 20000}, {3, 10000, 29000}, {5, 22000, 29000}}},
        OrientationCase{2, {{0, 10000, 20000}, {1, 10000, 29000}, {2, 16000, 20000}, {5, 22000, 29000}}},
        OrientationCase{3, {{0, 22000, 20000}, {2, 10000, 20000}, {3, 22000, 29000}}},
        OrientationCase{4, {{0, 22000, 20000}, {1, 22000, 29000}, {2, 16000, 20000}}},
        OrientationCase{5, {{0, 10000, 29000}, {1, 16000, 29000}, {3, 10000, 20000}}},
        OrientationCase{6, {{0, 10000, 29000}, {1, 10000, 20000}, {2, 16000, 29000}}},
        OrientationCase{7, {{0, 22000, 29000}, {1, 16000, 29000}, {5, 10000, 20000}}},
        OrientationCase{8, {{0, 22000, 29000}, {1, 22000, 20000}, {2, 16000, 29000}, {5, 10000, 20000}}}));

TEST(TransformByOrientation, AnOrientationOutsideOneToEightGivesAnEmptyGrid) {
    TagGrid grid;
    grid.HCount = 3;
    grid.VCount = 2;
    grid.TagWidth = 5000;
    for (int16_t orientation : {int16_t{0}, int16_t{9}, int16_t{-1}}) {
        const TagGrid turned = Common::TransformByOrientation(grid, orientation);
        // Zero counts are what make the grid empty; the other fields come through unchanged, so a
        // caller must look at the counts and not at the tag size.
        EXPECT_EQ(turned.HCount, 0);
        EXPECT_EQ(turned.VCount, 0);
        EXPECT_EQ(turned.TagWidth, 5000);
    }
}

TEST(TransformByOrientation, ACoordinateOverflowIsAnError) {
    TagGrid grid;
    grid.Left = 2'000'000'000;
    grid.HCount = 3;
    grid.HPitch = 200'000'000;
    // Orientation 3 starts at the last column, at 2000000000 + 2 x 200000000 = 2400000000, which
    // is above the 32-bit maximum of 2147483647.
    EXPECT_THROW(Common::TransformByOrientation(grid, 3), AppError);
}

using AlternateLayoutTest = TagLayoutTest;

TEST_F(AlternateLayoutTest, APairSharesTheGridAsACheckerboard) {
    TagGrid grid = ThreeByTwo();
    grid.HCount = 2;
    grid.VCount = 2;
    const TagGrid turned = Common::TransformByOrientation(grid, 1);
    Flag take = FlagTrue;
    AddAlternateLabels(0, 0, take, turned);
    // A copy, because the second call replaces the tags of the same label.
    const auto starting = LabelAt(0, 0).TagPositions;
    take = FlagFalse;
    AddAlternateLabels(0, 0, take, turned);
    const auto partner = LabelAt(0, 0).TagPositions;

    // In reading order the starting label takes tags 0 and 3 and its partner 1 and 2: the turn
    // shifts by one in each new row, otherwise both labels would form plain columns.
    ASSERT_EQ(starting.size(), 2U);
    EXPECT_EQ(std::pair(starting[0].Left, starting[0].Top), std::pair(10000, 20000));
    EXPECT_EQ(std::pair(starting[1].Left, starting[1].Top), std::pair(16000, 29000));
    ASSERT_EQ(partner.size(), 2U);
    EXPECT_EQ(std::pair(partner[0].Left, partner[0].Top), std::pair(16000, 20000));
    EXPECT_EQ(std::pair(partner[1].Left, partner[1].Top), std::pair(10000, 29000));
}

TEST_F(AlternateLayoutTest, AnOddRunGivesTheStartingLabelTheExtraTag) {
    TagGrid grid = ThreeByTwo();
    grid.VCount = 1;
    const TagGrid turned = Common::TransformByOrientation(grid, 1);
    Flag take = FlagTrue;
    AddAlternateLabels(0, 0, take, turned);
    // Of the three tags in the single row, the starting label takes 0 and 2 and the partner takes
    // 1.
    EXPECT_EQ(LabelAt(0, 0).TagPositions.size(), 2U);
    take = FlagFalse;
    AddAlternateLabels(0, 0, take, turned);
    EXPECT_EQ(LabelAt(0, 0).TagPositions.size(), 1U);
}

TEST_F(TagLayoutTest, MoreThan32767TagsIsReportedNotWrapped) {
    TagGrid grid = ThreeByTwo();
    // 200 x 200 = 40000 tags, more than a 16-bit index can count. The pitches of 1 keep the
    // coordinates small, so the count is the one limit that is exceeded.
    grid.HCount = 200;
    grid.VCount = 200;
    grid.HPitch = 1;
    grid.VPitch = 1;
    AddLabels(0, 0, Common::TransformByOrientation(grid, 1));
    EXPECT_TRUE(LabelAt(0, 0).TagPositions.empty());
    Flag take = FlagTrue;
    AddAlternateLabels(0, 0, take, Common::TransformByOrientation(grid, 1));
    const auto& asked = dialogs->messageBox->Asked();
    // Both calls return normally: the failure leaves the label without tags and shows one message
    // box per call, titled with the method that failed.
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_NE(asked[0].title.find("Project.AddLabels"), std::string::npos);
    EXPECT_NE(asked[1].title.find("Project.AddAlternateLabels"), std::string::npos);
}

} // namespace
