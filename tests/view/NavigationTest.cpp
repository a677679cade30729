/*
 * Checks how key presses and mouse points turn into a selection. The key functions take a key,
 * modifiers and a start index and return the next index, which may lie outside the label. The
 * point functions take pixels, relate them to model coordinates through the base plate's zoom and
 * report hits mainly through CurrentSegment, CurrentLabel, CurrentTag and CurrentMarking. SetUp
 * supplies one segment with one label of four tags, and the tests reshape that label in place
 * before they call.
 */
#include "tests/view/ViewTestSupport.h"

#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "view/VisuNavigation.h"

#include <cmath>
#include <utility>

namespace {

using namespace Visu;

class NavigationTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Zoom 0.002 without scrolling: a pixel is 500 um.
        UseProject("Plotter TX 300");
        SegmentRecord& segment = AddSegment("E", 0, 0, 100000, 50000);
        // Tag t spans 10000 + t * 10000 to 20000 + t * 10000 in x, so tag 1 runs from 20000 to
        // 30000, which is pixel 40 to 60.
        segment.Labels.push_back(MakeLabel("E\\1", 4, 10000, 10000, 10000, 10000));
        // The key functions take no label argument, so the current position has to name one before
        // they are called.
        CurrentSegment = 0;
        CurrentLabel = 0;
    }
    // Looks the label up afresh on each call, so it still holds after a test has replaced or
    // extended Labels.
    LabelRecord& Label(size_t index = 0) { return CurrentBasePlateRecord().Segments[0].Labels.at(index); }
    // The pixel of a model coordinate at zoom 0.002.
    static float Px(int32_t model) { return static_cast<float>(model) * 0.002F; }
};

// Key and orientation together choose a step of 1, VCount or HCount and its sign. Orientation 8
// with Left and VCount 3 goes from 4 to 7, orientation 1 with Down and HCount 10 from 2 to 12,
// orientation 6 with Down back from 3 to 2. The last two cases, orientation 9 and key 65, match no
// step and give 0 instead of the start index.
TEST_F(NavigationTest, ArrowKeysStepByTheLabelsOrientation) {
    const struct {
        int16_t orientation, key, vCount, hCount;
        int32_t from, to;
    } cases[] = {
        {3, kKeyLeft, 1, 1, 4, 5},   {8, kKeyLeft, 3, 1, 4, 7},  {5, kKeyUp, 1, 10, 2, 12},
        {1, kKeyDown, 1, 10, 2, 12}, {2, kKeyRight, 4, 1, 1, 5}, {6, kKeyDown, 1, 1, 3, 2},
        {9, kKeyLeft, 1, 1, 3, 0},   {1, 65, 1, 1, 3, 0},
    };
    for (const auto& c : cases) {
        Label().Orientation = c.orientation;
        Label().VCount = c.vCount;
        Label().HCount = c.hCount;
        EXPECT_EQ(FindNextTag(c.key, 0, c.from), c.to) << c.orientation << " " << c.key;
    }
    // The result is not clamped: -1 lies before tag 0, and Enter from 3 gives 4, one past the last
    // of the four tags. The range check is left to the caller.
    EXPECT_EQ(FindNextTag(kKeyTab, kShiftOnly, 0), -1) << "Shift+Tab";
    EXPECT_EQ(FindNextTag(kKeyTab, 2, 0), 1) << "Ctrl+Tab";
    EXPECT_EQ(FindNextTag(kKeyEnter, 0, 3), 4);
}

TEST_F(NavigationTest, AcrossAStripTheKeysLeaveIt) {
    LabelRecord& strip = Label();
    strip.LabelType = "Strip";
    strip.Markings.resize(20);
    strip.Orientation = 1;
    // A key across the strip yields the marking count, 20, or -1, both just outside the indices 0
    // to 19. A key along the strip moves by one, 7 to 8.
    EXPECT_EQ(GetStripNextTag(kKeyDown, 0, 7), 20);
    EXPECT_EQ(GetStripNextTag(kKeyUp, 0, 7), -1);
    EXPECT_EQ(GetStripNextTag(kKeyRight, 0, 7), 8);
    strip.Orientation = 6;
    EXPECT_EQ(GetStripNextTag(kKeyRight, 0, 7), 20);
    EXPECT_EQ(GetStripNextTag(kKeyUp, 0, 7), 8);
    EXPECT_EQ(GetStripNextTag(kKeyTab, kShiftOnly, 7), 6);
    strip.Orientation = 2;
    EXPECT_EQ(GetStripNextTag(kKeyDown, 0, 7), 0);
}

TEST_F(NavigationTest, AHitNeedsAMarkingStrictlyInside) {
    Label().Markings[1].Left = 22000;
    Label().Markings[1].Right = 28000;
    // Inside tag 1's marking.
    EXPECT_TRUE(FindTagAtPoint(Px(25000), Px(15000)));
    EXPECT_EQ(CurrentTag, 1);
    EXPECT_EQ(CurrentMarking, 1);
    EXPECT_EQ(RadialMarkingMode, FlagFalse);
    // On tag 1 outside its marking, and on the border between tags 0 and 1.
    for (const float x : {Px(21000), Px(20000)}) {
        // A miss also clears label, tag and marking to -1, so the earlier hit does not linger.
        EXPECT_FALSE(FindTagAtPoint(x, Px(15000)));
        EXPECT_EQ(CurrentLabel, -1);
        EXPECT_EQ(CurrentTag, -1);
        EXPECT_EQ(CurrentMarking, -1);
    }
}

TEST_F(NavigationTest, OfTwoOverlappingLabelsTheHigherIndexWins) {
    CurrentBasePlateRecord().Segments[0].Labels.push_back(MakeLabel("E\\2", 1, 15000, 10000, 10000, 10000));
    // 17000 lies in tag 0 of the first label (10000 to 20000) and in the only tag of the second
    // (15000 to 25000).
    EXPECT_TRUE(FindTagAtPoint(Px(17000), Px(15000)));
    EXPECT_EQ(CurrentLabel, 1);
    EXPECT_EQ(CurrentTag, 0);
}

TEST_F(NavigationTest, RingSegmentsAreHitBetweenTheirAngles) {
    LabelRecord& label = Label();
    label.HasMarkings = FlagFalse;
    label.HasRadialMarkings = FlagTrue;
    // The tag reaches 10000 beyond the ring on each side, so the ring's radii and angles alone
    // decide the hit.
    label.TagPositions = {{0, 0, -10000, -10000, 110000, 110000}};
    RadialMarkingRecord ring;
    ring.OuterLeft = 0, ring.OuterTop = 0, ring.OuterRight = 100000, ring.OuterBottom = 100000;
    ring.InnerLeft = 25000, ring.InnerTop = 25000, ring.InnerRight = 75000, ring.InnerBottom = 75000;
    // The range wraps through 0: it runs from 300 up to 360 and on from 0 to 60, both ends
    // excluded.
    ring.DegreesBegin = 300;
    ring.DegreesEnd = 60;
    label.RadialMarkings = {ring};
    CurrentBasePlateRecord().Segments[0].Right = 200000;
    CurrentBasePlateRecord().Segments[0].Bottom = 200000;
    // Points at radius 40000 about (50000, 50000) at the angle given (up 0, counter-clockwise).
    const auto at = [](double degrees) {
        const double r = degrees * 3.14159265358979 / 180;
        return std::pair<int32_t, int32_t>{static_cast<int32_t>(std::lround(50000 - 40000 * std::sin(r))),
                                           static_cast<int32_t>(std::lround(50000 - 40000 * std::cos(r)))};
    };
    const struct {
        double degrees;
        bool hit;
    } cases[] = {{10, true}, {330, true}, {0, true}, {300, false}, {60, false}, {180, false}};
    // At zoom 1 a pixel is one model unit, which lets the radius checks below differ by a single
    // unit.
    CurrentBasePlateRecord().Zoom = 1.0F;
    for (const auto& c : cases) {
        const auto [x, y] = at(c.degrees);
        EXPECT_EQ(FindTagAtPoint(static_cast<float>(x), static_cast<float>(y)), c.hit) << c.degrees;
        if (c.hit) {
            EXPECT_EQ(RadialMarkingMode, FlagTrue);
        }
    }
    EXPECT_FALSE(FindTagAtPoint(50000, 0)) << "at the outer radius";
    EXPECT_TRUE(FindTagAtPoint(50000, 1));
    EXPECT_FALSE(FindTagAtPoint(50000, 25000)) << "at the inner radius";
    EXPECT_TRUE(FindTagAtPoint(50000, 24999));
}

TEST_F(NavigationTest, TheEndlessWebCountsItsFramesFromTheScrollPosition) {
    CurrentProjectRecord().DeviceType = "Printer Endless";
    LabelRecord label = MakeLabel("E\\1", 20, 0, 0, 10000, 10000);
    label.LabelType = "Endless";
    label.LastTagInUse = 9;
    CurrentBasePlateRecord().Segments[0].Labels = {label};
    CurrentBasePlateRecord().Segments[0].Right = 300000;
    EndlessScroll = 12;
    // The first frame on screen, 5 mm margin included.
    EXPECT_TRUE(FindTagAtPoint(Px(10000), Px(10000)));
    // Tag number is EndlessScroll plus the frame's index, here 12 + 0. LastTagInUse is 9, yet tags
    // 12 to 19 can be hit.
    EXPECT_EQ(CurrentTag, 12);
    EXPECT_EQ(CurrentMarking, 12);
    // The ninth frame would show tag 20, past the last one: a miss.
    EXPECT_FALSE(FindTagAtPoint(Px(5000 + 8 * 10000 + 5000), Px(10000)));
    EXPECT_TRUE(FindTagAtPoint(Px(5000 + 7 * 10000 + 5000), Px(10000)));
    EXPECT_EQ(CurrentTag, 19);
}

// The web's segment is 110 mm long; its tags run on far beyond: every tag shown selects the segment,
// and a press beside the tags selects nothing.
TEST_F(NavigationTest, EveryTagTheEndlessWebShowsSelectsItsSegment) {
    CurrentProjectRecord().DeviceType = "Printer Endless";
    LabelRecord label = MakeLabel("E\\1", 40, 0, 0, 10000, 10000);
    label.LabelType = "Endless";
    label.LastTagInUse = 39;
    SegmentRecord& segment = CurrentBasePlateRecord().Segments[0];
    segment.Labels = {label};
    segment.Right = 110000;
    segment.Bottom = 10000;
    for (int32_t t : {0, 10, 25, 39}) {
        const float x = Px(5000 + t * 10000 + 5000);
        // Cleared on each round so that the segment found must come from this call.
        CurrentSegment = -1;
        EXPECT_TRUE(GetSelectedSegment(static_cast<int32_t>(x), static_cast<int32_t>(Px(10000)))) << t;
        EXPECT_EQ(CurrentSegment, 0) << t;
        EXPECT_TRUE(FindTagAtPoint(x, Px(10000))) << t;
        EXPECT_EQ(CurrentTag, t);
    }
    // The last tag, 39, ends at 5000 + 40 * 10000 = 405000, and the press is at 455000.
    EXPECT_FALSE(
        GetSelectedSegment(static_cast<int32_t>(Px(5000 + 45 * 10000)), static_cast<int32_t>(Px(10000))));
    EXPECT_EQ(CurrentSegment, -1);
}

TEST_F(NavigationTest, SegmentTestsDifferOnlyInTheirEdges) {
    const int32_t border = static_cast<int32_t>(Px(100000));
    // The right edge is pixel 200. GetSegmentAtPoint returns an index and counts the edge as
    // inside, whereas GetSelectedSegment writes CurrentSegment and leaves the edge out, setting -1
    // on a miss.
    EXPECT_EQ(GetSegmentAtPoint(border, 10), 0);
    EXPECT_FALSE(GetSelectedSegment(border, 10));
    EXPECT_EQ(CurrentSegment, -1);
    EXPECT_TRUE(GetSelectedSegment(border - 1, 10));
    EXPECT_EQ(CurrentSegment, 0);
    EXPECT_EQ(GetSegmentAtPoint(border + 1, 10), -1);
}

} // namespace
