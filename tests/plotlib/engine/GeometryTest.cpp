/*
 * Checks the exact HP-GL that pen moves produce. Positions are kept in fine internal units, 25600
 * to the millimetre, while the device moves in coarser steps, so pen position and device position
 * can differ. Pen-up moves are held back until something drawn or a flush needs them, which is why
 * the tests look at the sink before and after Finish.
 */
#include "plotlib/engine/Geometry.h"

#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

namespace {

TEST(PenMoves, PenUpMovesWaitForTheNextDrawnMove) {
    GeometrySession session;
    session.StartJob();
    GeometrySession::Move(1, 0);
    GeometrySession::Move(2, 3);
    GeometrySession::Move(-1, 0);
    EXPECT_EQ(session.sink.Data(), "");
    EXPECT_EQ(Geometry::GetDevicePosition(), (IntVector{0, 0}));
    Geometry::SetPenState(2);
    GeometrySession::Move(0, 1);
    // The three waiting moves add up to (2, 3) and come out as one move.
    EXPECT_EQ(session.Finish(), "PR200,300;\n;PDPR0,100;");
}

TEST(PenMoves, StepsShorterThanHalfADeviceStepCarryOver) {
    GeometrySession session;
    session.StartJob();
    Geometry::SetPenState(3);
    Geometry::MoveRelative({127, 0});
    EXPECT_EQ(session.sink.Data(), "\n;PD");
    // One step is 256 units. The x distance reaches 128, half a step, and is rounded up to 1; y
    // gives -1. The device is then at (256, -256) and the pen at (128, -128). The next move takes
    // the pen to (384, -128), 128 ahead on both axes, which gives 1,1.
    Geometry::MoveRelative({1, -128});
    Geometry::MoveRelative({256, 0});
    EXPECT_EQ(Geometry::GetDevicePosition(), (IntVector{512, 0}));
    EXPECT_EQ(session.Finish(), "\n;PDPR1,-1,1,1;");
}

TEST(PenMoves, AtLoadThePenIsNeitherUpNorDownAndMovesWait) {
    GeometrySession session;
    HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
    session.sink.Clear();
    GeometrySession::Move(1, 1);
    EXPECT_EQ(session.sink.Data(), "");
    // A waiting move that is flushed with no drawn move after it is written as an absolute
    // position.
    EXPECT_EQ(session.Finish(), "PA100,100;\n");
}

TEST(PenMoves, AbsoluteMovesAreWrittenFromTheDeviceOrigin) {
    GeometrySession session(3);
    session.StartJob();
    Geometry::SetPenState(3);
    Geometry::MoveAbsolute({10 * 25600, 0});
    EXPECT_EQ(session.sink.Data(), "\n;PDPA1500,0;\n");
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{256000, 0}));
    // The device stands at the absolute position, whatever rounding its relative steps had.
    Geometry::MoveAbsolute({256000 + 200, 0});
    EXPECT_EQ(Geometry::GetDevicePosition(), (IntVector{256000, 0}));
    // The pen is now at 256256, 256 past the device, so a move of only 56 still yields one step.
    Geometry::MoveRelative({56, 0});
    EXPECT_EQ(session.Finish(), "\n;PDPA1500,0;\nPA1500,0;\nPR1,0;");
}

TEST(PenMoves, DashedAbsoluteMoveIsDrawnInDashes) {
    GeometrySession session;
    session.lineType.LineType = 2;
    session.Build();
    session.StartJob();
    Geometry::SetPenState(3);
    // The line ends in a gap, so the pen stays up for the absolute move.
    Geometry::MoveAbsolute({8 * 25600, 0});
    EXPECT_EQ(Geometry::GetDevicePosition(), (IntVector{204800, 0}));
    // 315 + 105 + 315 + 65 makes the 800 steps of 8 mm, with the last gap cut short at the end of
    // the line.
    EXPECT_EQ(session.Finish(), "\n;PDPR315,0;\nPUPR105,0;\n;PDPR315,0;\nPUPR65,0;PA800,0;\n");
}

TEST(PenMoves, PenUpAbsoluteMoveKeepsTheDeviceInStep) {
    GeometrySession session;
    session.StartJob();
    Geometry::MoveAbsolute({25600, 0});
    Geometry::SetPenState(2);
    GeometrySession::Move(1, 0);
    EXPECT_EQ(session.Finish(), "PA100,0;\n\n;PDPR100,0;");
}

TEST(PenMoves, ImmediateMovesGoToTheDeviceAtOnce) {
    GeometrySession session;
    session.StartJob();
    GeometrySession::Move(1, 0);
    // Returns the previous setting, and switching to immediate moves first writes out the move
    // that was waiting.
    EXPECT_EQ(Geometry::SetDeferredMoves(0), 1);
    EXPECT_EQ(session.sink.Data(), "PA100,0;\n");
    GeometrySession::Move(1, 0);
    EXPECT_EQ(session.sink.Data(), "PA100,0;\nPR100,0");
    EXPECT_EQ(Geometry::SetDeferredMoves(1), 0);
    GeometrySession::Move(1, 0);
    EXPECT_EQ(session.Finish(), "PA100,0;\nPR100,0;PA300,0;\n");
}

TEST(PenMoves, UnknownPenStatesChangeNothing) {
    GeometrySession session;
    session.StartJob();
    EXPECT_EQ(Geometry::SetPenState(3), 3);
    // The return value is the state in force after the call: 1 and 7 are ignored, and 2 leaves a
    // pen in state 3 as it is.
    EXPECT_EQ(Geometry::SetPenState(1), 3);
    EXPECT_EQ(Geometry::SetPenState(2), 3);
    EXPECT_EQ(Geometry::SetPenState(0), 0);
    EXPECT_EQ(Geometry::SetPenState(7), 0);
    EXPECT_EQ(session.Finish(), "\n;PD\nPU");
}

TEST(PenMoves, PositionsSaturateInsteadOfWrapping) {
    GeometrySession session;
    Geometry::MoveRelative({2147483647, -2147483647 - 1});
    // The second move would pass both ends of the 32-bit range, so each axis stays at its limit.
    Geometry::MoveRelative({2147483647, -2147483647 - 1});
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{2147483647, -2147483647 - 1}));
}

TEST(PenMoves, TextTransformMovesRecordTheLastTextVector) {
    GeometrySession session;
    Geometry::MoveByUserVector({3.0, 4.0}, &Transforms::Text());
    EXPECT_EQ(Geometry::GetLastTextVector().x, 3.0);
    // One text unit is 8960 internal units here: 3 * 8960 = 26880 and 4 * 8960 = 35840.
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{26880, 35840}));
    // Without a transform the graphics one is used, and the recorded text vector stays (3, 4).
    Geometry::MoveByUserVector({1.0, 0.0}, nullptr);
    EXPECT_EQ(Geometry::GetLastTextVector().y, 4.0);
    EXPECT_EQ(Geometry::State().Current, &Transforms::Graphics());
    Geometry::ClearLastTextVector();
    EXPECT_EQ(Geometry::GetLastTextVector().x, 0.0);
}

} // namespace
