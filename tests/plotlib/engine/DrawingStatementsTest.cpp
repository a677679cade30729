// The drawing statements through the interpreter, byte for byte as the exports' programs write them.

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/Transform.h"
#include "tests/plotlib/engine/DrawingSession.h"
#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the arc module writes for a circle with the pen down at start (mm) and the centre at
// centre (relative), written by the geometry engine directly.
std::string CircleWrittenDirectly(UserVector start, UserVector centre, int16_t direction) {
    GeometrySession session;
    session.StartJob();
    GeometrySession::Move(start.x, start.y);
    Geometry::SetPenState(3);
    // Drops the bytes of the approach move and the pen lowering, so only the arc's own output is
    // returned and can be spliced into an expected string after "PD".
    session.sink.Clear();
    Arcs::SetArcCentre(centre);
    Arcs::SetArcEnd({0.0, 0.0});
    Arcs::DrawArc(direction, Transforms::Graphics());
    return session.sink.Data();
}

TEST(ExportPrograms, LineFromOriginToTenFive) {
    DrawingSession session;
    // B leaves its pen-up move pending; P3 writes it again as an absolute move before lowering the pen.
    EXPECT_EQ(session.Draw("P\rBX0.000Y0.000\rP3\rBX10.000Y5.000\rP\rE\r"),
              "PA0,0;\nPA0,0;\n\n;PDPA1000,500;\n\nPU");
}

// Relative steps drawn in a row share one PR statement: the four 1 mm steps append 100,0 then
// 0,100 then -100,0 then 0,-100, a square that ends back at 100,200.
TEST(ExportPrograms, StepsDrawOneRelativeStatement) {
    DrawingSession session;
    EXPECT_EQ(session.Draw("P\rSX1.000Y2.000\rP3\rSX1.000\rSY1.000\rSX-1.000\rSY-1.000\rP\rE\r"),
              "PA100,200;\n\n;PDPR100,0,0,100,-100,0,0,-100;\nPU");
}

// The start (5,0) plus the relative centre (0,5) puts the centre at (5,5) with radius 5, so the
// circle spans 0 to 10 mm, or 0 to 1000 steps, both ways.
TEST(ExportPrograms, FullCircleClockwiseFromItsLowestPoint) {
    DrawingSession session;
    const std::string written = session.Draw("P\rBX5.000Y0.000\rP3\rCCY5.000\rCR\rP\rE\r");
    const std::string arc = CircleWrittenDirectly({5.0, 0.0}, {0.0, 5.0}, -1);
    // Stops the test if the direct drawing wrote next to nothing, as comparing against an empty
    // arc would prove little.
    ASSERT_GT(arc.size(), 20u);
    EXPECT_EQ(written, "PA500,0;\nPA500,0;\n\n;PD" + arc + ";\nPU");
    const Box box = StrokeBox(PenDownStrokes(written));
    EXPECT_EQ(box, (Box{0, 0, 1000, 1000}));
}

// The Y factor 0.5 halves the 1000-step height to 500 and leaves the width alone. The second TR
// must bring the factor back to 1, which the state check confirms.
TEST(ExportPrograms, EllipseScalesTheCircleByTR) {
    DrawingSession session;
    const std::string written =
        session.Draw("P\rBX5.000Y0.000\rTRX1.000Y0.500\rP3\rCCY5.000\rCR\rTRX1Y1\rP\rE\r");
    const Box box = StrokeBox(PenDownStrokes(written));
    EXPECT_EQ(box, (Box{0, 0, 1000, 500}));
    EXPECT_EQ(Engine::CurrentGraphicsState().YFactor, 1.0);
}

// From (10,0) the centre is (5,0) and the end (5,5), a quarter turn. The box catches a wrong
// direction: going clockwise would sweep three quarters and reach x 0 and y -500.
TEST(ExportPrograms, ArcToAnEndPointCounterClockwise) {
    DrawingSession session;
    const std::string written =
        session.Draw("P\rBX10.000Y0.000\rP3\rCCX-5.000Y0.000\rCLX-5.000Y5.000\rP\rE\r");
    const std::vector<Stroke> strokes = PenDownStrokes(written);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].points.back(), (IntVector{500, 500}));
    EXPECT_EQ(StrokeBox(strokes), (Box{500, 0, 1000, 500}));
}

// The centre is (5,0), so the start lies to its left; a clockwise sweep of 90 degrees ends above
// it at (5,5), or 500,500 steps.
TEST(ExportPrograms, SweptArcByCRA) {
    DrawingSession session;
    const std::string written = session.Draw("P\rBX0Y0\rP3\rCCX5\rCRA90\rP\rE\r");
    const std::vector<Stroke> strokes = PenDownStrokes(written);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].points.back(), (IntVector{500, 500}));
}

// This device type has 40 steps to the millimetre instead of 100, so 10 mm becomes 400 in PA and
// PR alike.
TEST(ExportPrograms, DeviceTypeFourScalesAbsoluteAndRelativeMoves) {
    DrawingSession session(4);
    EXPECT_EQ(session.Draw("P\rBX10.000Y5.000\rP3\rSX10.000\rP\rE\r"),
              "PA400,200;\nPA400,200;\n\n;PDPR400,0;\nPU");
}

TEST(ExportPrograms, DeviceOriginShiftsAbsoluteMoves) {
    DrawingSession session(3);
    EXPECT_EQ(session.Draw("P\rBX0.000Y0.000\rE\r"), "PA500,0;\nPA500,0;\n");
}

TEST(PenStatements, PenUpFlushesThePendingMove) {
    DrawingSession session;
    EXPECT_EQ(session.Draw("P3\rSX1\rP\rSX2\rP\rE\r").substr(0, 4), "\n;PD");
    EXPECT_EQ(Geometry::GetDevicePosition(), Geometry::GetPenPosition());
}

TEST(PenStatements, SpeedAndVelocityReachThePenLayer) {
    DrawingSession session;
    session.Draw("PS0\rE\r");
    EXPECT_EQ(PenLayer::SpeedCode(), 2);
    session.Draw("VS2.5\rE\r");
    EXPECT_EQ(PenLayer::SpeedCode(), 5);
    session.Draw("VS\rE\r");
    EXPECT_EQ(PenLayer::SpeedCode(), 8);
}

// Goes through EngineTest::Run because Draw offers no way to choose the run flags or the context.
TEST(PenStatements, StepsOfAMemoryRunGoThroughTheTextTransform) {
    DrawingSession session;
    const uint16_t result =
        EngineTest::Run("SX10\rE\r", Engine::RunFlag::MemoryMode, Engine::Context::StartupOrGlyph);
    EXPECT_EQ(result, 0);
    // 10 glyph units of 0.1 character heights of 3.5 mm
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{3 * 25600 + 12800, 0}));
}

// RP is accepted without an error, since Draw expects result 0, but moves nothing here: the pen
// stays at 1 mm, which is 25600 units.
TEST(PenStatements, RelativeOriginOnlyInMemoryBlockPrograms) {
    DrawingSession session;
    session.Draw("BX1\rRPX2Y2\rE\r");
    EXPECT_EQ(Geometry::GetPenPosition(), (IntVector{25600, 0}));
}

} // namespace
