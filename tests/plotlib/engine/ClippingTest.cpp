#include "plotlib/engine/Clipping.h"

#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

namespace {

constexpr ClipWindow Window = {0, 0, 1000, 1000};

struct ClipCase {
    const char* name;
    Segment in;
    uint16_t code;
    Segment out;
};

class ClipSegmentCases : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipSegmentCases, ClipsInPlace) {
    const ClipCase& c = GetParam();
    Segment s = c.in;
    EXPECT_EQ(Clipping::ClipSegment(Window, s), c.code);
    EXPECT_EQ(s.Start, c.out.Start);
    EXPECT_EQ(s.End, c.out.End);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipSegmentCases,
    testing::Values(
        ClipCase{"Inside", {{10, 10}, {990, 990}}, 0, {{10, 10}, {990, 990}}},
        ClipCase{"OnBoundary", {{0, 0}, {1000, 1000}}, 0, {{0, 0}, {1000, 1000}}},
        ClipCase{"WhollyLeft", {{-20, 10}, {-10, 900}}, 0x111, {{-20, 10}, {-10, 900}}},
        ClipCase{"WhollyAbove", {{10, 1001}, {900, 2000}}, 0x188, {{10, 1001}, {900, 2000}}},
        ClipCase{"EndRight", {{500, 500}, {1500, 1000}}, 0x002, {{500, 500}, {1000, 750}}},
        ClipCase{"StartBelow", {{500, -500}, {500, 500}}, 0x040, {{500, 0}, {500, 500}}},
        ClipCase{"Through", {{-500, 500}, {1500, 500}}, 0x012, {{0, 500}, {1000, 500}}},
        ClipCase{"EndCornerDiagonal", {{500, 500}, {1500, 1500}}, 0x002, {{500, 500}, {1000, 1000}}},
        ClipCase{"MissesTheCorner", {{-100, 900}, {200, 1300}}, 0x118, {{-100, 900}, {200, 1300}}}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(ClipWindow, NullRestoresTheDefault) {
    GeometrySession session;
    Clipping::SetClipWindow(&Window);
    EXPECT_FALSE(Clipping::IsInside({1001, 0}));
    EXPECT_TRUE(Clipping::IsInside({1000, 0}));
    Clipping::SetClipWindow(nullptr);
    EXPECT_TRUE(Clipping::IsInside({0x1fffffff, -0x1fffffff}));
    EXPECT_FALSE(Clipping::IsInside({0x20000000, 0}));
}

// A drawing that leaves the window is cut at its edge and the pen lifted; the segment that enters
// again starts with a pen-up move to where it enters.
TEST(ClipWindow, DrawingLeavesAndReentersTheWindow) {
    GeometrySession session;
    session.StartJob();
    const ClipWindow tenMillimetres = {0, 0, 256000, 256000};
    Clipping::SetClipWindow(&tenMillimetres);
    Geometry::SetPenState(3);
    GeometrySession::Move(5, 0);
    GeometrySession::Move(10, 0);
    EXPECT_TRUE(Geometry::IsOutsideClip());
    GeometrySession::Move(0, 5);
    GeometrySession::Move(-10, 0);
    EXPECT_FALSE(Geometry::IsOutsideClip());
    EXPECT_EQ(Geometry::State().Flags & EngineFlags::WasOutsideClip, EngineFlags::WasOutsideClip);
    EXPECT_EQ(session.Finish(), "\n;PDPR500,0,500,0;\nPUPR0,500;\n;PDPR-500,0;");
}

// The window's edges belong to it: a stroke from inside that ends on an edge stays inside with the
// pen down, one that ends a unit past it is cut there and leaves the window.
TEST(ClipWindow, AStrokeEndingOnAnEdgeStaysInsideAndAUnitPastLeaves) {
    const ClipWindow window = {0, 0, 256000, 256000};
    for (const IntVector toEdge : {IntVector{-128000, 0}, {128000, 0}, {0, -128000}, {0, 128000}}) {
        for (const int32_t past : {0, 1}) {
            SCOPED_TRACE(std::to_string(toEdge.x) + "," + std::to_string(toEdge.y) + " +" +
                         std::to_string(past));
            GeometrySession session;
            session.StartJob();
            Clipping::SetClipWindow(&window);
            Geometry::MoveRelative({128000, 128000});
            Geometry::SetPenState(3);
            Geometry::MoveRelative({1000, 1000});
            Geometry::MoveRelative({-1000, -1000});
            const int32_t sx = toEdge.x > 0 ? 1 : (toEdge.x < 0 ? -1 : 0);
            const int32_t sy = toEdge.y > 0 ? 1 : (toEdge.y < 0 ? -1 : 0);
            Geometry::MoveRelative({toEdge.x + sx * past, toEdge.y + sy * past});
            EXPECT_EQ(Geometry::IsOutsideClip() != 0, past != 0);
            EXPECT_EQ(Geometry::IsPenDown(), true);
            Clipping::SetClipWindow(nullptr);
        }
    }
}

// The absolute move of a pending pen-up move is not clipped; the drawing that comes back into the
// window starts from where the device really stands.
TEST(ClipWindow, PendingMoveOutsideTheWindowIsReenteredFromTheDevice) {
    GeometrySession session;
    session.StartJob();
    const ClipWindow tenMillimetres = {0, 0, 256000, 256000};
    Clipping::SetClipWindow(&tenMillimetres);
    GeometrySession::Move(20, 0);
    Geometry::SetPenState(3);
    EXPECT_TRUE(Geometry::IsOutsideClip());
    GeometrySession::Move(-15, 0);
    EXPECT_EQ(session.Finish(), "PA2000,0;\nPR-1000,0;\n;PDPR-500,0;");
}

// A drawn absolute move is cut at the window's edge like a relative one; the absolute move that
// follows puts the device at the position with the pen lifted when that lies outside.
TEST(ClipWindow, DrawnAbsoluteMovesAreCutAtTheEdge) {
    GeometrySession session;
    session.StartJob();
    const ClipWindow tenMillimetres = {0, 0, 256000, 256000};
    Clipping::SetClipWindow(&tenMillimetres);
    Geometry::MoveAbsolute({128000, 128000});
    Geometry::SetPenState(3);
    session.sink.Clear();

    Geometry::MoveAbsolute({384000, 128000});
    EXPECT_EQ(session.sink.Data(), "PR500,0;\nPUPA1500,500;\n");
    EXPECT_TRUE(Geometry::IsOutsideClip());
    EXPECT_EQ(Geometry::GetDevicePosition(), (IntVector{384000, 128000}));
    session.sink.Clear();

    Geometry::MoveAbsolute({384000, 384000});
    EXPECT_EQ(session.sink.Data(), "PA1500,1500;\n");
    session.sink.Clear();

    Geometry::MoveAbsolute({128000, 128000});
    EXPECT_FALSE(Geometry::IsOutsideClip());
    EXPECT_EQ(Geometry::GetDevicePosition(), (IntVector{128000, 128000}));
    EXPECT_EQ(session.Finish(), "PR-500,-500;\n;PDPR-500,-500;PA500,500;\n");
}

// A window set while the lowered pen stands outside it: nothing is drawn until a line enters it.
TEST(ClipWindow, WindowSetUnderALoweredPen) {
    GeometrySession session;
    session.StartJob();
    Geometry::MoveAbsolute({128000, 128000});
    Geometry::SetPenState(3);
    const ClipWindow rightOfThePen = {256000, 0, 512000, 256000};
    Clipping::SetClipWindow(&rightOfThePen);
    session.sink.Clear();
    Geometry::MoveAbsolute({200000, 128000});
    EXPECT_EQ(session.sink.Data(), "\nPUPA781,500;\n");
    session.sink.Clear();
    Geometry::MoveRelative({200000, 0});
    EXPECT_EQ(session.Finish(), "PR219,0;\n;PDPR563,0;");
}

TEST(ClipWindow, MeasuringTracksTheMeasuredPosition) {
    GeometrySession session;
    const ClipWindow small = {0, 0, 1000, 1000};
    Clipping::SetClipWindow(&small);
    Geometry::SetMeasuring(1);
    Geometry::MoveAbsolute({2000, 0});
    EXPECT_TRUE(Geometry::IsOutsideClip());
    EXPECT_EQ(Geometry::SetMeasuring(0), 1);
    EXPECT_FALSE(Geometry::IsOutsideClip());
    EXPECT_EQ(Geometry::GetMeasuredPosition(), (IntVector{2000, 0}));
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{0, 0}));
}

} // namespace
