/*
 * Checks the boxes that grow around drawn points and frame points while frame tracking is on.
 * Points go in either directly or through pen-down moves of the geometry engine, and the drawn box
 * comes back relative to the tracking origin with rotation and mirroring undone. Tracking has to
 * be switched on first, with the origin passed in.
 */
#include "plotlib/engine/Extents.h"

#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

namespace {

// The origin is not zero here, so a box that wrongly started from it would show.
TEST(Extents, EmptyBoxesReadAsZeros) {
    GeometrySession session;
    IntVector origin{5, 5};
    Extents::SetFrameTracking(true, origin);
    EXPECT_EQ(Extents::GetDrawnBox(), Box{});
    EXPECT_EQ(Extents::GetFrameBox(), Box{});
}

struct TurnCase {
    double rotation;
    uint8_t mirror;
    IntVector drawn;
    IntVector tracked;
};

class UnrotatedDrawnBox : public testing::TestWithParam<TurnCase> {};

TEST_P(UnrotatedDrawnBox, TakesPointsBackToTheFrameSystem) {
    GeometrySession session;
    session.graphics.Rotation = GetParam().rotation;
    session.graphics.Mirror = GetParam().mirror;
    session.Build();
    IntVector origin{1000, 1000};
    Extents::SetFrameTracking(true, origin);
    const IntVector d = GetParam().drawn;
    Extents::TrackDrawnExtent({origin.x + d.x, origin.y + d.y});
    const IntVector t = GetParam().tracked;
    EXPECT_EQ(Extents::GetDrawnBox(), (Box{t.x, t.y, t.x, t.y}));
}

// The rotation is undone first, then the mirroring negates x: with 90 degrees and mirror, (30,100)
// turns back to (100,-30) and becomes (-100,-30). At 45 degrees (1000,1000) lands on the x axis at
// 1414, the length 1414.2 in whole units.
INSTANTIATE_TEST_SUITE_P(
    Turns, UnrotatedDrawnBox,
    testing::Values(TurnCase{0, 0, {30, 100}, {30, 100}}, TurnCase{90, 0, {0, 100}, {100, 0}},
                    TurnCase{180, 0, {30, 100}, {-30, -100}}, TurnCase{270, 0, {30, 100}, {-100, 30}},
                    TurnCase{0, 1, {30, 100}, {-30, 100}}, TurnCase{90, 1, {30, 100}, {-100, -30}},
                    TurnCase{45, 0, {1000, 1000}, {1414, 0}}));

TEST(Extents, DrawnMovesWhileTrackingGrowTheBox) {
    GeometrySession session;
    session.StartJob();
    IntVector origin{0, 0};
    Extents::SetFrameTracking(true, origin);
    GeometrySession::Move(2, 1);
    Geometry::SetPenState(3);
    GeometrySession::Move(3, 0);
    GeometrySession::Move(0, -4);
    Geometry::SetPenState(0);
    GeometrySession::Move(10, 10);
    // The pen goes down at (2,1) and draws to (5,1) and (5,-3), which gives these limits in
    // millimetres; the last move is made with the pen up and adds nothing.
    EXPECT_EQ(Extents::GetDrawnBox(), (Box{2 * 25600, -3 * 25600, 5 * 25600, 25600}));
    Extents::TrackFrameExtent({-25600, 0});
    EXPECT_EQ(Extents::GetFrameBox(), (Box{-25600, 0, -25600, 0}));
    IntVector returned{};
    // Switching off writes the stored origin into the argument, the reverse of switching on.
    Extents::SetFrameTracking(false, returned);
    EXPECT_EQ(returned, origin);
    EXPECT_EQ(Geometry::State().Flags & EngineFlags::FrameTracking, 0);
}

} // namespace
