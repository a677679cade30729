// The computed components of a label: radial ray points, standard markings and strip markings.

#include "model/LabelComponents.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "tests/model/ModelTestSupport.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using project::LabelAt;

// dx and dy are the expected distances from the centre to the ray's end, with negative dy for
// angle 0 and negative dx for 90.
struct RayCase {
    int32_t angle;
    int32_t dx;
    int32_t dy;
};

TEST(RadialRayPoint, MeetsTheOuterSquareOnTheRayOfTheAngle) {
    const int32_t cx = 50000;
    const int32_t cy = 60000;
    // The ray ends on a square reaching 4000 from the centre, so one coordinate is always 4000
    // away. At 30 degrees the other is 4000 * tan 30 = 2309; at 250 it is 4000 / tan 250 = 1456.
    // The exact value there is about 1455.9, so results are rounded, not cut off.
    const RayCase cases[] = {{0, 0, -4000},      {360, 0, -4000},   {30, -2309, -4000}, {330, 2309, -4000},
                             {45, -4000, -4000}, {90, -4000, 0},    {120, -4000, 2309}, {180, 0, 4000},
                             {200, 1456, 4000},  {250, 4000, 1456}, {270, 4000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        const double tangent = std::tan(c.angle * 3.14159265358979 / 180);
        EXPECT_EQ(project::RadialRayPoint(cx, cy, 4000, c.angle, tangent),
                  (project::RayPoint{cx + c.dx, cy + c.dy}));
    }
}

TEST(RadialRayPoint, AnAngleOutsideZeroTo360LeavesThePointUnset) {
    // Angles are not wrapped round: 400 is not taken as 40. The result is the point (0, 0), not
    // the centre, so a caller has to keep angles within 0 to 360.
    EXPECT_EQ(project::RadialRayPoint(50000, 60000, 4000, 400, std::tan(400.0)), (project::RayPoint{0, 0}));
    EXPECT_EQ(project::RadialRayPoint(50000, 60000, 4000, -10, std::tan(-10.0)), (project::RayPoint{0, 0}));
}

class ComputedMarkingsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddProjectWithOneLabel("Plotter A3");
    }

    // One label of two tags of width x height at (10000, 20000) and (30000, 20000).
    LabelRecord& TwoTags(int32_t width, int32_t height, int16_t frameType, int32_t radius) {
        // Reuses the one label of the project. Markings are not cleared here, so with repeated
        // calls it is up to AddStandardMarkings to replace those of the case before.
        auto& label = LabelAt(0, 0);
        label.LabelType = "Tag";
        label.Orientation = 1;
        label.HCount = 2;
        label.VCount = 1;
        label.FrameType = frameType;
        label.Radius = radius;
        label.TagPositions = {TagPosition{0, 0, 10000, 20000, 10000 + width, 20000 + height},
                              TagPosition{0, 0, 30000, 20000, 30000 + width, 20000 + height}};
        return label;
    }

    // One strip label of one tag, with its separators.
    LabelRecord& Strip(int16_t orientation, const TagPosition& tag,
                       const std::vector<SeparatorRecord>& separators) {
        auto& label = LabelAt(0, 0);
        label.LabelType = "Strip";
        label.Orientation = orientation;
        label.HCount = 1;
        label.VCount = 1;
        label.TagPositions = {tag};
        label.Separators = separators;
        label.HasSeparators = FlagTrue;
        return label;
    }
};

// side is the margin on both the left and the right; top and bottom may differ.
struct MarginCase {
    int32_t width;
    int32_t height;
    int16_t frameType;
    int32_t radius;
    bool userOutside; // a user element whose label lies at a negative Left
    int32_t side;
    int32_t top;
    int32_t bottom;
};

TEST_F(ComputedMarkingsTest, StandardMarkingsKeepTheMarginOfFrameTypeAndRadius) {
    // For frame type 0 the margins fit half the radius with a lower limit: 1000 gives 500, and
    // radius 0 gives 300. For the user element at a negative Left the limit is 1000, so 1500 gives
    // 1000 rather than 750, while 3000 gives 1500. For frame type -1 they are about 0.293 of half
    // the side: 5000 gives 1464 and 3000 gives 879.
    const MarginCase cases[] = {
        {10000, 6000, -1, 0, false, 1464, 879, 879},    {10000, 6000, 0, 0, false, 300, 300, 300},
        {10000, 6000, 0, 1000, false, 500, 500, 500},   {10000, 6000, 0, 1500, true, 1000, 1000, 1000},
        {10000, 6000, 0, 3000, true, 1500, 1500, 1500}, {10000, 5000, 1, 0, false, 1464, 1464, 300},
        {10000, 8000, 1, 0, false, 300, 5000, 300},     {10000, 12000, 1, 0, false, 300, 10000, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " frame " +
                     std::to_string(c.frameType) + " radius " + std::to_string(c.radius));
        auto& label = TwoTags(c.width, c.height, c.frameType, c.radius);
        label.Left = c.userOutside ? -500 : 0;
        EXPECT_TRUE(project::AddStandardMarkings(0, 0, ToFlag(c.userOutside)));
        // AddStandardMarkings leaves this flag to its caller, and the invariant check below fails
        // if there are markings without it.
        label.HasMarkings = FlagTrue;
        ASSERT_EQ(label.Markings.size(), 2U);
        // The second tag is checked because its offset must be added. In the first case Left is
        // 30000 + 1464 = 31464 and Right is 40000 - 1464 = 38536.
        const auto& marking = label.Markings[1];
        EXPECT_EQ(marking.Left, 30000 + c.side);
        EXPECT_EQ(marking.Right, 30000 + c.width - c.side);
        EXPECT_EQ(marking.Top, 20000 + c.top);
        EXPECT_EQ(marking.Bottom, 20000 + c.height - c.bottom);
        EXPECT_EQ(marking.MarkingNo, 0);
        EXPECT_EQ(marking.Matching, FlagTrue);
        EXPECT_EQ(marking.Picture.PictureIndex, -1);
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
}

TEST_F(ComputedMarkingsTest, TheInvariantCheckFindsBrokenComponentBlocks) {
    auto& label = TwoTags(10000, 6000, 0, 0);
    project::AddStandardMarkings(0, 0, FlagFalse);
    EXPECT_NE(CheckProjectInvariants(), "") << "markings without HasMarkings";
    label.HasMarkings = FlagTrue;
    EXPECT_EQ(CheckProjectInvariants(), "");
    // The number of markings has to be a multiple of the number of tags, and each block of one
    // marking per tag must share one marking number. Three markings break the first rule; a fourth
    // repairs that but breaks the second, as markings 2 and 3 then carry 0 and 2.
    label.Markings.push_back(label.Markings[0]);
    EXPECT_NE(CheckProjectInvariants(), "") << "three markings on two tags";
    label.Markings.push_back(label.Markings[0]);
    label.Markings[3].MarkingNo = 2;
    EXPECT_NE(CheckProjectInvariants(), "") << "one block of two marking numbers";
    // Both markings of the second block now have number 2. The check accepts this although number
    // 1 is not used.
    label.Markings[2].MarkingNo = 2;
    EXPECT_EQ(CheckProjectInvariants(), "");
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentTag = 1;
    EXPECT_EQ(CheckProjectInvariants(), "");
    // Four markings have indexes 0 to 3, so 4 is the first invalid one.
    CurrentMarking = 4;
    EXPECT_NE(CheckProjectInvariants(), "") << "current marking past the end";
}

// The marking's rectangle as {Left, Top, Right, Bottom}.
std::array<int32_t, 4> Box(const MarkingRecord& marking) {
    return {marking.Left, marking.Top, marking.Right, marking.Bottom};
}

struct StripCase {
    const char* name;
    int16_t orientation;
    TagPosition tag;
    std::vector<SeparatorRecord> separators;
    std::array<std::array<int32_t, 4>, 2> markings;
};

TEST_F(ComputedMarkingsTest, StripMarkingsFillTheFieldsBetweenSeparators) {
    // Separators at 10000, 11000 and 30000 bound the fields. 0 to 10000 gives a marking from 300
    // to 9700, and 11000 to 30000 one from 11300 to 29700. The field of 1000 between them is too
    // narrow, and the stretch behind the last separator gets none. The upright strip mirrors this
    // from its bottom edge at 50000, so its first marking is the lowest.
    const StripCase cases[] = {
        {"lying strip, from the left",
         1,
         TagPosition{0, 0, 0, 0, 50000, 10000},
         {{10000, 0, 10000, 10000}, {11000, 0, 11000, 10000}, {30000, 0, 30000, 10000}},
         {{{300, 300, 9700, 9700}, {11300, 300, 29700, 9700}}}},
        {"upright strip, from the bottom up",
         6,
         TagPosition{0, 0, 0, 0, 10000, 50000},
         {{0, 40000, 10000, 40000}, {0, 39000, 10000, 39000}, {0, 20000, 10000, 20000}},
         {{{300, 40300, 9700, 49700}, {300, 20300, 9700, 38700}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& label = Strip(c.orientation, c.tag, c.separators);
        EXPECT_TRUE(project::AddStripMarkings(0, 0, FlagFalse));
        ASSERT_EQ(label.Markings.size(), 2U);
        EXPECT_EQ(Box(label.Markings[0]), c.markings[0]);
        EXPECT_EQ(Box(label.Markings[1]), c.markings[1]);
    }
}

TEST_F(ComputedMarkingsTest, AStripOfNarrowFieldsGetsNoMarkings) {
    auto& label =
        Strip(1, TagPosition{0, 0, 0, 0, 50000, 10000}, {{1000, 0, 1000, 10000}, {2000, 0, 2000, 10000}});
    // Leftover markings show that the list is emptied even when no field is wide enough. Both
    // fields here are 1000 wide, and the 48000 behind the last separator does not count as a
    // field.
    label.Markings.resize(3);

    EXPECT_FALSE(project::AddStripMarkings(0, 0, FlagFalse));
    EXPECT_TRUE(label.Markings.empty());
}

} // namespace
